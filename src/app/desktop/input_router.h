#pragma once
// Turns the window's events into the game's input: keys into the engine's key queue, mouse and
// touch into the interface's pointer events, a game controller's buttons into the same keys.
// F11 and Alt+Return switch full screen.

#include <map>

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name

namespace redline {

class Engine;
class Window;

class InputRouter {
  public:
    explicit InputRouter(Window& window);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Handles one event into `engine`'s input; false when it asks the game to close.
    bool Handle(const SDL_Event& event, Engine& engine);

  private:
    void Pointer(bool down, bool up, float x, float y, int pointer);
    Window& window_;
    std::map<int, _SDL_GameController*> controllers_;
};

}  // namespace redline
