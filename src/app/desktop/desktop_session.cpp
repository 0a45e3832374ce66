#include "app/desktop/desktop_session.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/desktop/audio/mixer_backend.h"
#include "app/desktop/audio/sdl_audio_device.h"
#include "app/desktop/demo/demo_scene.h"
#include "app/desktop/input_router.h"
#include "platform/device/application.h"
#include "app/desktop/screenshot.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/synth/game_sounds.h"

namespace redline {
namespace {

constexpr double kFrameCap = 1.0 / 120;  // s: the shortest frame when vsync is missing

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopSession::DesktopSession(const Options& options, std::chrono::steady_clock::time_point started)
    : options_(options), startedAt_(started) {}

DesktopSession::~DesktopSession() {
    // The engine's objects go before the GL context they were drawn with.
    input_.reset();
    engine_.reset();  // its audio backend goes with it, before the device
    audio_.reset();
}

bool DesktopSession::Start() {
    engine_ = std::make_unique<Engine>();
    if (!PrepareRun(options_, *engine_, session_)) {
        // Started from a desktop menu nobody reads stderr: a profile this game must not play on
        // (another game has it, a newer game wrote it) is said in a box. Not in a screenshot run,
        // which no one is there to close.
        if (!Prefs::Health().refused.empty() && options_.screenshot.empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Redline", Prefs::Health().refused.c_str(),
                                     nullptr);
        return false;
    }
    RegisterDemoScenes(engine_->scenes());
    if (!window_.Open("Redline", options_.width, options_.height, options_.fullscreen)) return false;
    Application::SetFullScreen(options_.fullscreen);
    if (!renderer_.Init()) return false;
    renderer_.SetRenderScale(FrameRenderer::DefaultRenderScale());
    input_ = std::make_unique<InputRouter>(*engine_, window_);
    audio_ = std::make_unique<SdlAudioDevice>();
    if (audio_->Open()) AudioSystem::Current().SetBackend(std::make_unique<MixerBackend>(*audio_->mixer()));
    std::string first = options_.scene.empty() ? engine_->scenes().NameOf(0) : options_.scene;
    if (!engine_->Boot(first)) {
        std::cerr << "redline: no scene named \"" << first << "\"\n";
        return false;
    }
    return true;
}

void DesktopSession::FollowApplicationWishes() {
    if (window_.fullscreen() != Application::fullScreen()) window_.SetFullscreen(Application::fullScreen());
    if (Application::neverSleep() != (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
        if (Application::neverSleep())
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

int DesktopSession::Run() {
    if (!Start()) return 1;
    const bool screenshot = !options_.screenshot.empty();
    const int framesWanted = options_.frames > 0 ? options_.frames : (screenshot ? 1 : 0);
    double last = Now();
    bool running = true;
    int frame = 0;
    double firstFrameAt = 0;
    while (running) {
        double frameStart = Now();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!input_->Handle(e)) running = false;
        // Screenshots step a fixed 1/60 s so the same frame number shows the same moment.
        double dt = screenshot ? 1.0 / 60 : frameStart - last;
        last = frameStart;
        engine_->Frame(dt);
        FollowApplicationWishes();
        if (Application::quitRequested()) running = false;
        renderer_.Draw(window_.width(), window_.height());
        ++frame;
        const bool done = framesWanted > 0 && frame >= framesWanted;
        if (screenshot && done && !SaveScreenshot(options_.screenshot, window_.width(), window_.height()))
            return 1;
        window_.Swap();
        // Update plus render, the swap included: a software rasteriser finishes its work there.
        frames_.Add((Now() - frameStart) * 1000);
        if (frame == 1) {
            firstFrameAt =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
            // The rest of the sounds are made once the window shows something, not before.
            GameSounds::GenerateAll();
        }
        if (done) break;
        if (!window_.vsync()) {
            double left = kFrameCap - (Now() - frameStart);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    if (options_.verbose)
        std::cerr << "redline: " << frames_.count() << " frames; update+render median "
                  << frames_.Percentile(50) << " ms, p99 " << frames_.Percentile(99)
                  << " ms; first frame drawn " << firstFrameAt * 1000 << " ms after start; scene at "
                  << renderer_.renderScale() << " of the window; last frame "
                  << renderer_.lastStats().drawCalls << " draws, " << renderer_.lastStats().triangles
                  << " triangles, " << renderer_.lastStats().sprites << " sprites\n";
    return 0;
}

}  // namespace redline
