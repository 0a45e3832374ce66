// A whole race as the player hears it: the bot plays a real track scene to the result scene while a
// recorder mixes every frame's sound, as the sound card would, into tracks that are then measured.

#include <gtest/gtest.h>

#include <cstdio>

#include "app/audio/mix_analysis.h"
#include "app/audio/mix_recorder.h"
#include "app/autoplay/race_bot.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "race/bike_control.h"
#include "race/sound/game_sounds.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"

namespace redline {
namespace {

constexpr int kRate = 44100;

// One frame of the race: where the recording stood after it and what the dial showed.
struct Moment {
    std::size_t frame;  // output frames recorded by the end of this game frame
    float pitch;        // the bike's Pitch, computed from its engine speed
    int gear;
    bool started;
};

const BikeControl* PlayerBike() {
    return GameManager::instance ? GameManager::instance->BikeController.get() : nullptr;
}

struct RecordedRace {
    std::vector<float> all, high;
    std::vector<Moment> moments;
    std::size_t sceneChange = 0;  // output frame at which the race scene went
};

RecordedRace Record(int level, int bike) {
    Options o;
    o.memoryProfile = true;
    o.seed = 7;
    RaceSession session;
    Engine engine;
    EXPECT_TRUE(PrepareRun(o, engine, session));
    auto recorder = std::make_unique<MixRecorder>(kRate);
    MixRecorder& rec = *recorder;
    const int all = rec.AddTrack();
    const int high = rec.AddTrack([](const AudioSource& s) {
        const BikeControl* b = PlayerBike();
        return b && &s == b->bikeSounds.HighEngine.get();
    });
    AudioSystem::Current().SetBackend(std::move(recorder));
    RecordedRace r;
    RaceSetup setup{.level = level, .bike = bike, .policy = ShiftPolicy::Perfect};
    setup.onFrame = [&](const GameManager& race) {
        const BikeControl* b = race.BikeController.get();
        if (b) r.moments.push_back({rec.framesRecorded(), b->Pitch, b->currentGear, race.RaceStarted});
    };
    RaceBot(engine, session, setup).Play();
    r.sceneChange = r.moments.empty() ? 0 : r.moments.back().frame;
    for (int i = 0; i < 60; ++i) engine.Frame(0.02);
    r.all = rec.samples(all);
    r.high = rec.samples(high);
    return r;
}

TEST(RaceSound, Probe) {
    RecordedRace r = Record(2, 1);
    MixFigures f = MixAnalysis::Measure(r.all);
    std::printf("frames %zu peak %.3f (%.2f dBFS) clipped %.4f%% flat %zu dc %.4f %.4f side %.3f\n",
                r.all.size() / 2, f.peak, f.peakDbfs, 100 * f.clippedShare, f.longestFlatTop, f.dcLeft,
                f.dcRight, f.sideDifference);
    const double high = GameSounds::EngineFrequency(GameSound::EngineHigh);
    for (std::size_t i = 1; i < r.moments.size(); ++i) {
        const Moment& m = r.moments[i];
        const Moment& prev = r.moments[i - 1];
        bool launch = m.started && !prev.started;
        bool shift = m.gear > prev.gear && m.started;
        if (!launch && !shift) continue;
        for (int ms : {0, 20, 40, 80, 160, 320, 640, 1000}) {
            std::size_t at = prev.frame + std::size_t(ms) * kRate / 1000;
            std::size_t k = i;
            while (k + 1 < r.moments.size() && r.moments[k].frame < at + kRate / 50) ++k;
            auto hz = MixAnalysis::Frequency(r.high, 0, kRate, at, kRate / 25, 50, 400);
            std::printf("%s gear %d +%4d ms: heard %6.1f Hz, rpm says %6.1f Hz, level %.4f\n",
                        launch ? "launch" : "shift", m.gear, ms, hz ? *hz : -1.0,
                        high * std::min(r.moments[k].pitch, 3.0f), MixAnalysis::Level(r.high, at, kRate / 25));
        }
    }
    for (int ms = -100; ms <= 400; ms += 25) {
        std::size_t at = r.sceneChange + std::size_t(ms * kRate / 1000);
        std::printf("scene change %+4d ms: level %.4f\n", ms, MixAnalysis::Level(r.all, at, kRate / 200));
    }
    FILE* out = std::fopen("/tmp/race_mix.raw", "wb");
    std::fwrite(r.all.data(), sizeof(float), r.all.size(), out);
    std::fclose(out);
}

}  // namespace
}  // namespace redline
