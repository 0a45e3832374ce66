#pragma once
// The desktop backend: SDL2 for the window with its OpenGL 3.3 core context, the events, the
// screen saver and the sound device; the frame loop with a frame-time cap when the driver gives no
// vertical sync. SDL starts when the window opens and stops when the backend goes (unless another
// part of the process still keeps SDL's video running).

#include <memory>

#include "app/backend.h"
#include "app/desktop/window.h"

namespace redline {

class InputRouter;
class SdlAudioDevice;

class DesktopBackend final : public Backend {
  public:
    DesktopBackend();
    ~DesktopBackend() override;

    // True when a window can be opened (a display is there and SDL's video starts).
    [[nodiscard]] static bool Available();

    bool Open(const SurfaceSettings& settings) override;
    [[nodiscard]] int width() const override { return window_.width(); }
    [[nodiscard]] int height() const override { return window_.height(); }
    bool PollEvents(Engine& engine) override;
    void Present() override { window_.Swap(); }
    void SetFullScreen(bool on) override { window_.SetFullscreen(on); }
    [[nodiscard]] bool fullScreen() const override { return window_.fullscreen(); }
    void SetNeverSleep(bool on) override;
    Mixer* OpenAudio() override;
    [[nodiscard]] std::filesystem::path DefaultProfileDir() const override;
    void ShowStartError(const std::string& message) override;
    void RunFrames(std::function<bool()> tick) override;

  private:
    bool sdlStarted_ = false;
    Window window_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<SdlAudioDevice> audio_;
};

}  // namespace redline
