#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, with a full-screen switch
// and vertical sync where the driver offers it.

#include <string>

struct SDL_Window;

namespace redline {

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with an error line when no window or GL 3.3 context can be had.
    bool Open(const std::string& title, int width, int height, bool fullscreen);
    // The context and the window go; before SDL stops.
    void Close();
    void SetFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    void Swap();
    // Size of the drawable surface in pixels.
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] bool vsync() const { return vsync_; }
    [[nodiscard]] unsigned id() const;

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace redline
