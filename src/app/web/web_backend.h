#pragma once
// The browser backend: a WebGL 2 context on the page's canvas, the canvas's touch, mouse and key
// events, Web Audio, and the browser's frame callback. The profile folder is kept in IndexedDB by
// the page (web_page.h). The canvas's drawing buffer follows its size on the page times the
// device's pixel ratio, so the interface is drawn at the screen's own resolution.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/backend.h"
#include "app/web/web_input.h"

namespace redline {

class WebAudioDevice;

class WebBackend final : public Backend {
  public:
    WebBackend();
    ~WebBackend() override;

    bool Open(const SurfaceSettings& settings) override;
    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    bool PollEvents(Engine& engine) override;
    void Present() override {}  // the browser shows the frame when the callback returns
    void SetFullScreen(bool on) override;
    [[nodiscard]] bool fullScreen() const override;
    void SetNeverSleep(bool on) override;
    Mixer* OpenAudio() override;
    [[nodiscard]] std::filesystem::path DefaultProfileDir() const override;
    void ShowStartError(const std::string& message) override;
    // Hands `tick` to the browser's frame callback and returns at once; the callback stops when
    // `tick` returns false, and then calls `finished`.
    void RunFrames(std::function<bool()> tick) override;
    void OnFinished(std::function<void()> finished) { finished_ = std::move(finished); }
    // After the last frame: the sound stops, full screen and the wake lock are let go.
    void StopDevices();
    // Where the canvas is on the page.
    [[nodiscard]] const CanvasPlacement& placement() const { return placement_; }

  private:
    static void Frame(void* self);
    // The drawing buffer to the canvas's size on the page, in device pixels.
    void FollowCanvasSize();
    // Inside the handler of a touch end, click or key press.
    void Gesture(bool touch);
    friend void WebBack();

    std::unique_ptr<WebInput> input_;
    std::unique_ptr<WebAudioDevice> audio_;
    std::function<bool()> tick_;
    std::function<void()> finished_;
    int width_ = 0, height_ = 0;  // px of the drawing buffer
    std::intptr_t context_ = 0;   // the WebGL context
    CanvasPlacement placement_;
    bool fullScreenPending_ = false;  // asked for outside a handler: done at the next touch or click
    bool wasFullScreen_ = false;
    bool touched_ = false;
    bool drawn_ = false;  // the first frame  // the first touch of the run went landscape full screen
    bool neverSleep_ = false;
};

}  // namespace redline
