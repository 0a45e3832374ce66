#pragma once
// One run of the game in a window: the engine, the window, the renderer and the sound device,
// and the frame loop that drives them (DESIGN's frame order: the engine's frame, then drawing and
// the swap), with a frame-time cap when the driver gives no vertical sync.

#include <memory>

#include "app/desktop/frame_timer.h"
#include "app/desktop/gl/post_process.h"
#include "app/desktop/gl/scene_renderer.h"
#include "app/desktop/window.h"

namespace redline {

struct Options;
class Engine;
class InputRouter;
class UiRenderer;
class SdlAudioDevice;

class DesktopSession {
public:
    explicit DesktopSession(const Options& options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Exit code of the run.
    int Run();

private:
    bool Start();
    void DrawFrame();

    const Options& options_;
    std::unique_ptr<Engine> engine_;
    Window window_;
    SceneRenderer scene_;
    PostProcess post_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<SdlAudioDevice> audio_;
    FrameTimer frames_;
    SceneRenderStats lastStats_;
    double startedAt_ = 0;  // s, process clock at construction
};

}  // namespace redline
