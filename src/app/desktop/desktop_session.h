#pragma once
// One run of the game in a window: the engine, the window, the renderer and the sound device,
// and the frame loop that drives them (DESIGN's frame order: the engine's frame, then drawing and
// the swap), with a frame-time cap when the driver gives no vertical sync.

#include <chrono>
#include <memory>

#include "app/desktop/frame_renderer.h"
#include "app/desktop/frame_timer.h"
#include "app/desktop/window.h"
#include "race_flow/race_session.h"

namespace redline {

struct Options;
class Engine;
class InputRouter;
class SdlAudioDevice;

class DesktopSession {
  public:
    // `started`: when the desktop began, for the start-up figure.
    DesktopSession(const Options& options, std::chrono::steady_clock::time_point started);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Exit code of the run.
    int Run();

  private:
    bool Start();
    // Full screen, screen saver and quit as the game last asked.
    void FollowApplicationWishes();

    const Options& options_;
    RaceSession session_;  // outlives the engine, whose scenes hold it
    std::unique_ptr<Engine> engine_;
    Window window_;
    FrameRenderer renderer_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<SdlAudioDevice> audio_;
    FrameTimer frames_;
    std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace redline
