// Frames of a race drawn in a 1280x720 window (under Xvfb with Mesa's software rasteriser on a
// machine without a graphics card): update plus render, finished on the GL side, as median and
// 99th percentile; the peak memory of the whole race; and start-up to the first drawn frame.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "app/desktop/window.h"
#include "app/driver.h"
#include "app/gl/frame_renderer.h"
#include "app/gl/gl.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/session/adaptive_render_scale.h"
#include "app/session/frame_timer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race/sound/game_sounds.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "support/demo/demo_scene.h"
#include "support/virtual_display.h"

using namespace redline;

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Desktop {
    Window window;
    FrameRenderer renderer;
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !window.Open("bench", 1280, 720, false) ||
            !renderer.Init())
            return false;
        renderer.SetRenderScale(FrameRenderer::DefaultRenderScale());
        return true;
    }
    void Draw() {
        renderer.Draw(window.width(), window.height());
        glFinish();  // the software rasteriser's work counts
    }
};

bool Prepare(benchmark::State& state, Engine& engine, RaceSession& session, const std::string& scene) {
    std::string why;
    if (!EnsureDisplay(&why)) {
        state.SkipWithError(why.c_str());
        return false;
    }
    Options o;
    o.memoryProfile = true;
    o.seed = 1;
    if (!PrepareRun(o, engine, session)) return false;
    Log::SetStderrLevel(LogLevel::Off);
    RegisterDemoScenes(engine.scenes());
    return true;
}

// A whole race of the demo (about 12 s of game time at 60 frames a second). Arg 1: the scene's
// scale adapts to the frame times as in the game (AdaptiveRenderScale); 0: it stays as set.
void BM_RaceFrame(benchmark::State& state) {
    const std::string scene = "DesktopDemo";
    const bool adapts = state.range(0) == 1;
    FrameTimer frames;
    float scale = 1;
    int changes = 0;
    for (auto _ : state) {
        RaceSession session;
        Engine engine;
        if (!Prepare(state, engine, session, scene)) return;
        Desktop desk;
        if (!desk.Open()) {
            state.SkipWithError("no GL 3.3 window");
            return;
        }
        engine.Boot(scene);
        AdaptiveRenderScale adaptive;
        double last = Now();
        for (int i = 0; i < 720; ++i) {
            double t0 = Now();
            engine.Frame(1.0 / 60);
            desk.Draw();
            const double work = (Now() - t0) * 1000;
            frames.Add(work);
            desk.window.Swap();
            if (adapts && adaptive.Add(work, (t0 - last) * 1000))
                desk.renderer.SetRenderScale(adaptive.scale());
            last = t0;
        }
        scale = desk.renderer.renderScale();
        changes = adaptive.changes();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["median_ms"] = frames.Percentile(50);
    state.counters["p99_ms"] = frames.Percentile(99);
    state.counters["scene_scale"] = scale;  // at the end of the race
    state.counters["scale_changes"] = changes;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(1)->ArgName("adapts")->Iterations(1)->Unit(benchmark::kSecond);

// The game's own race, dashboard and all, from the launch on: the real track scene with its real
// interface, shifting on every shift point, 10 s of frames at 60 a second.
void BM_GameRaceFrame(benchmark::State& state) {
    FrameTimer frames;
    for (auto _ : state) {
        RaceSession session;
        Engine engine;
        if (!Prepare(state, engine, session, "City_Morning")) return;
        Desktop desk;
        if (!desk.Open()) {
            state.SkipWithError("no GL 3.3 window");
            return;
        }
        Prefs::SetInt("SelectedLevel", 2);
        engine.Boot("City_Morning");
        Driver driver(engine);
        engine.Frame(1.0 / 60);
        driver.Tap("ShowFullNitroPop(false)");
        while (GameManager::instance && !GameManager::instance->RaceStarted) engine.Frame(1.0 / 60);
        for (int i = 0; i < 600 && GameManager::instance; ++i) {
            double t0 = Now();
            engine.Frame(1.0 / 60);
            desk.Draw();
            frames.Add((Now() - t0) * 1000);
            desk.window.Swap();
            if (BikeControl* bike =
                    GameManager::instance ? GameManager::instance->BikeController.get() : nullptr;
                bike && bike->motorRPM >= bike->bikeSetting.shiftUpRPM)
                driver.Tap("ShiftUp()");
        }
    }
    state.counters["median_ms"] = frames.Percentile(50);
    state.counters["p99_ms"] = frames.Percentile(99);
}
BENCHMARK(BM_GameRaceFrame)->Iterations(1)->Unit(benchmark::kSecond);

// From nothing to the first frame on screen: engine, scenes, window, shaders, font, sounds, boot.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        double t0 = Now();
        RaceSession session;
        Engine engine;
        if (!Prepare(state, engine, session, "DesktopDemo")) return;
        Desktop desk;
        if (!desk.Open()) {
            state.SkipWithError("no GL 3.3 window");
            return;
        }
        GameSounds::GenerateAll();
        engine.Boot("DesktopDemo");
        engine.Frame(1.0 / 60);
        desk.Draw();
        desk.window.Swap();
        state.SetIterationTime(Now() - t0);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
