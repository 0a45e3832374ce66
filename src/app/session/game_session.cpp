#include "app/session/game_session.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/audio/mixer_backend.h"
#include "app/backend.h"
#include "app/gl/screenshot.h"
#include "app/headless_runner.h"
#include "app/replay_file.h"
#include "platform/audio/audio_system.h"
#include "platform/device/application.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "race/sound/game_sounds.h"
#include "race_flow/replay_compat.h"
#include "race_flow/replay_watch.h"

namespace redline {
namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

GameSession::GameSession(const Options& options, Backend& backend,
                         std::chrono::steady_clock::time_point started)
    : options_(options), backend_(backend), startedAt_(started) {}

GameSession::~GameSession() {
    // The engine's objects go before the GL context they were drawn with, and its audio backend
    // with them, before the device; the renderer follows as a member, the backend outlives us.
    engine_.reset();
}

bool GameSession::Start() {
    exitCode_ = 1;
    engine_ = std::make_unique<Engine>();
    Options run = options_;
    if (run.profileDir.empty() && !run.memoryProfile) run.profileDir = backend_.DefaultProfileDir().string();
    if (!PrepareRun(run, *engine_, session_)) {
        // A profile this game must not play on (another game has it, a newer game wrote it) is
        // said in the window's way too; not in a screenshot run, which nobody is there to close.
        if (!Prefs::Health().refused.empty() && options_.screenshot.empty())
            backend_.ShowStartError(Prefs::Health().refused);
        return false;
    }
    // A player at a window opens links in the browser; headless runs only log them.
    if (Sandbox::Get("links.open").empty()) Sandbox::Set("links.open", "browser");
    // And sees reward notifications among the desktop's own, where the desktop has them.
    if (Sandbox::Get("push.desktop").empty()) Sandbox::Set("push.desktop", "notify");
    if (!backend_.Open({"Redline", options_.width, options_.height, options_.fullscreen})) return false;
    Application::SetFullScreen(options_.fullscreen);
    if (!renderer_.Init()) return false;
    renderer_.SetRenderScale(FrameRenderer::DefaultRenderScale());
    if (Mixer* mixer = backend_.OpenAudio())
        AudioSystem::Current().SetBackend(std::make_unique<MixerBackend>(*mixer));
    std::string first = options_.scene.empty() ? engine_->scenes().NameOf(0) : options_.scene;
    if (!options_.replayFile.empty()) {
        std::optional<std::string> track = ReplayToWatch();
        if (!track) return false;
        first = *track;
    }
    if (!engine_->Boot(first)) {
        std::cerr << "redline: no scene named \"" << first << "\"\n";
        return false;
    }
    screenshot_ = !options_.screenshot.empty();
    adaptive_ = !screenshot_ && std::getenv("REDLINE_RENDER_SCALE") == nullptr;
    framesWanted_ = options_.frames > 0 ? options_.frames : (screenshot_ ? 1 : 0);
    lastFrameAt_ = Now();
    exitCode_ = 0;
    return true;
}

std::optional<std::string> GameSession::ReplayToWatch() {
    ReplayFile::Loaded loaded = ReplayFile::Load(options_.replayFile);
    std::string refused = loaded.replay ? ReplayRefusal(*loaded.replay) : "";
    if (!loaded.replay || !refused.empty()) {
        std::cerr << "redline: --replay "
                  << (loaded.replay ? options_.replayFile + " is refused: " + refused : loaded.error) << "\n";
        return std::nullopt;
    }
    // Once it is over, the game starts as it always does.
    return PrepareToWatch(session_, loaded.replay, engine_->scenes().NameOf(0));
}

void GameSession::ExportLastRace() {
    if (options_.exportReplayFile.empty() || !session_.lastReplay || session_.lastReplay == exported_) return;
    exported_ = session_.lastReplay;
    if (std::string error = ReplayFile::Save(options_.exportReplayFile, *exported_); !error.empty())
        Log::Error("--export-replay: " + error);
}

void GameSession::FollowApplicationWishes() {
    if (backend_.fullScreen() != Application::fullScreen()) backend_.SetFullScreen(Application::fullScreen());
    backend_.SetNeverSleep(Application::neverSleep());
}

bool GameSession::Tick() {
    const double frameStart = Now();
    const double period = frameStart - lastFrameAt_;
    bool running = backend_.PollEvents(*engine_);
    // Screenshots step a fixed 1/60 s so the same frame number shows the same moment.
    const double dt = screenshot_ ? 1.0 / 60 : period;
    lastFrameAt_ = frameStart;
    engine_->Frame(dt);
    ExportLastRace();
    FollowApplicationWishes();
    if (Application::quitRequested()) running = false;
    renderer_.Draw(backend_.width(), backend_.height());
    ++frame_;
    const bool done = framesWanted_ > 0 && frame_ >= framesWanted_;
    if (screenshot_ && done && !SaveScreenshot(options_.screenshot, backend_.width(), backend_.height())) {
        exitCode_ = 1;
        return false;
    }
    // The frame's own work, without the wait for the screen a vsynced swap may add.
    const double workMs = (Now() - frameStart) * 1000;
    backend_.Present();
    // Update plus render, the swap included: a software rasteriser finishes its work there.
    frames_.Add((Now() - frameStart) * 1000);
    if (adaptive_ && frame_ > 1 && adaptiveScale_.Add(workMs, period * 1000))
        renderer_.SetRenderScale(adaptiveScale_.scale());
    if (frame_ == 1) {
        firstFrameAt_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
        // The rest of the sounds are made once the window shows something, not before.
        GameSounds::GenerateAll();
    }
    return running && !done;
}

int GameSession::Finish() {
    if (exitCode_ == 0 && options_.verbose)
        std::cerr << "redline: " << frames_.count() << " frames; update+render median "
                  << frames_.Percentile(50) << " ms, p99 " << frames_.Percentile(99)
                  << " ms; first frame drawn " << firstFrameAt_ * 1000 << " ms after start; scene at "
                  << renderer_.renderScale() << " of the window; last frame "
                  << renderer_.lastStats().drawCalls << " draws, " << renderer_.lastStats().triangles
                  << " triangles, " << renderer_.lastStats().sprites << " sprites\n";
    return exitCode_;
}

int RunGame(const Options& options, Backend& backend) {
    GameSession session(options, backend, std::chrono::steady_clock::now());
    if (!session.Start()) return 1;
    backend.RunFrames([&session] { return session.Tick(); });
    return session.Finish();
}

}  // namespace redline
