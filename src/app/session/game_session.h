#pragma once
// One run of the game on a backend: the engine, the renderer and the sound, driven one frame per
// Tick in DESIGN's frame order (the backend's events, the engine's frame, then drawing and the
// swap). The desktop calls Tick from its loop, a browser from its frame callback; the session is
// the same for both.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/gl/frame_renderer.h"
#include "app/options.h"
#include "app/session/adaptive_render_scale.h"
#include "app/session/frame_timer.h"
#include "race_flow/race_session.h"

namespace redline {

class Backend;
class Engine;

class GameSession {
  public:
    // `backend` must outlive the session: the engine's objects and the renderer go before the GL
    // context, the engine's audio backend before the sound device. `started`: when the run began,
    // for the start-up figure.
    GameSession(const Options& options, Backend& backend, std::chrono::steady_clock::time_point started);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Profile, scenes, surface, renderer, sound and the first scene. False (after an error line)
    // when the run cannot start.
    bool Start();
    // One frame; false when the run is over: the window closed, the game quit, the frames asked
    // for are drawn, or the screenshot could not be written.
    bool Tick();
    // The run's exit code, after the figures line of a verbose run.
    int Finish();

    // For a backend's own tools (the browser page's probe): the running engine, the frame times
    // so far (update plus render, the swap included), the scene's current scale.
    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] FrameTimer& frameTimes() { return frames_; }
    [[nodiscard]] float renderScale() const { return renderer_.renderScale(); }
    // Seconds from the start of the run to the first frame drawn; 0 before it.
    [[nodiscard]] double firstFrameSeconds() const { return firstFrameAt_; }

  private:
    // Full screen, screen saver and quit as the game last asked.
    void FollowApplicationWishes();
    // `--replay`: the session set to watch it, and the track to boot; empty (after an error line)
    // when the file cannot be watched.
    [[nodiscard]] std::optional<std::string> ReplayToWatch();
    // `--export-replay`: the last race's replay into its file, once per race.
    void ExportLastRace();

    Options options_;
    Backend& backend_;
    RaceSession session_;                     // outlives the engine, whose scenes hold it
    std::shared_ptr<const Replay> exported_;  // the last race's replay as last written
    std::unique_ptr<Engine> engine_;
    FrameRenderer renderer_;
    FrameTimer frames_;
    // The scene's scale follows the frame times, unless $REDLINE_RENDER_SCALE fixes it or the run
    // takes screenshots (the same frame for the same run).
    AdaptiveRenderScale adaptiveScale_;
    bool adaptive_ = false;
    std::chrono::steady_clock::time_point startedAt_;
    bool screenshot_ = false;
    int framesWanted_ = 0;  // 0: until the window closes or the game quits
    int frame_ = 0;
    double lastFrameAt_ = 0;   // s, steady clock
    double firstFrameAt_ = 0;  // s after start
    int exitCode_ = 0;
};

// The whole run on `backend`: Start, the backend's frames until a Tick says the run is over, Finish.
int RunGame(const Options& options, Backend& backend);

}  // namespace redline
