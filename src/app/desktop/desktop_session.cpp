#include "app/desktop/desktop_session.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/desktop/audio/mixer_backend.h"
#include "app/desktop/audio/sdl_audio_device.h"
#include "app/desktop/demo/demo_scene.h"
#include "app/desktop/gl/gl.h"
#include "app/desktop/input_router.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/ui/ui_renderer.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/motion_blur.h"
#include "platform/synth/game_sounds.h"
#include "platform/ui/screen.h"

namespace redline {
namespace {

constexpr double kFrameCap = 1.0 / 120;  // s: the shortest frame when vsync is missing

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopSession::DesktopSession(const Options& options) : options_(options), startedAt_(Now()) {}

DesktopSession::~DesktopSession() {
    // The engine's objects go before the GL context they were drawn with.
    input_.reset();
    engine_.reset();  // its audio backend goes with it, before the device
    audio_.reset();
    ui_.reset();
}

bool DesktopSession::Start() {
    engine_ = std::make_unique<Engine>();
    if (!PrepareRun(options_, *engine_)) return false;
    RegisterDemoScenes(engine_->scenes());
    if (!window_.Open("Redline", options_.width, options_.height, options_.fullscreen)) return false;
    ui_ = std::make_unique<UiRenderer>();
    if (!scene_.Init() || !post_.Init() || !ui_->Init()) return false;
    input_ = std::make_unique<InputRouter>(*engine_, window_);
    GameSounds::GenerateAll();
    audio_ = std::make_unique<SdlAudioDevice>();
    if (audio_->Open()) AudioSystem::Current().SetBackend(std::make_unique<MixerBackend>(*audio_->mixer()));
    std::string first = options_.scene.empty() ? engine_->scenes().NameOf(0) : options_.scene;
    if (!engine_->Boot(first)) {
        std::cerr << "redline: no scene named \"" << first << "\"\n";
        return false;
    }
    return true;
}

void DesktopSession::DrawFrame() {
    int w = window_.width(), h = window_.height();
    Screen::SetSize(w, h);
    float distance = 0, amount = 0;
    if (Camera* cam = Camera::Current())
        if (auto* blur = cam->gameObject().GetComponent<MotionBlur>()) {
            distance = blur->effectiveDistance();
            amount = blur->effectiveAmount();
        }
    // Without blur the scene goes straight to the window: a full-screen pass costs a software
    // rasteriser several milliseconds.
    if (distance > 0) {
        post_.BeginScene(w, h);
        lastStats_ = scene_.Render(w, h);
        post_.Present(distance, amount);
    } else {
        post_.Skip();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        lastStats_ = scene_.Render(w, h);
    }
    ui_->Render(w, h);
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
        DrawFrame();
        ++frame;
        double work = Now() - frameStart;
        frames_.Add(work * 1000);
        if (frame == 1) firstFrameAt = Now() - startedAt_;
        if (screenshot && frame >= framesWanted) {
            bool ok = SaveScreenshot(options_.screenshot, window_.width(), window_.height());
            window_.Swap();
            if (!ok) return 1;
            break;
        }
        window_.Swap();
        if (!screenshot && framesWanted > 0 && frame >= framesWanted) break;
        if (!window_.vsync() || screenshot) {
            double left = kFrameCap - (Now() - frameStart);
            if (left > 0 && !screenshot) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    if (options_.verbose)
        std::cerr << "redline: " << frames_.count() << " frames; update+render median " << frames_.Percentile(50)
                  << " ms, p99 " << frames_.Percentile(99) << " ms; first frame drawn " << firstFrameAt * 1000
                  << " ms after start; last frame " << lastStats_.drawCalls << " draws, " << lastStats_.triangles
                  << " triangles, " << lastStats_.sprites << " sprites\n";
    return 0;
}

}  // namespace redline
