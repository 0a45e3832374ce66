// A whole race as the player hears it: the bot plays a real track scene to the result scene while a
// recorder mixes every frame's sound, as the sound card would, into tracks that are then measured.

#include <gtest/gtest.h>

#include <cmath>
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
    std::vector<float> all, high, engine;  // every source; the player's high layer; its three layers
    std::vector<Moment> moments;
    std::size_t sceneChange = 0;  // output frame at which the race scene went
};

bool IsPlayerEngine(const AudioSource& s) {
    const BikeControl* b = PlayerBike();
    return b && (&s == b->bikeSounds.HighEngine.get() || &s == b->bikeSounds.LowEngine.get() ||
                 &s == b->bikeSounds.IdleEngine.get());
}

// Level 2 on bike 1 with perfect shifts, then a second of the result scene.
RecordedRace Record() {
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
    const int engineLayers = rec.AddTrack(IsPlayerEngine);
    AudioSystem::Current().SetBackend(std::move(recorder));
    RecordedRace r;
    RaceSetup setup{.level = 2, .bike = 1, .policy = ShiftPolicy::Perfect};
    setup.onFrame = [&](const GameManager& race) {
        const BikeControl* b = race.BikeController.get();
        if (b) r.moments.push_back({rec.framesRecorded(), b->Pitch, b->currentGear, race.RaceStarted});
    };
    RaceBot(engine, session, setup).Play();
    r.sceneChange = r.moments.empty() ? 0 : r.moments.back().frame;
    for (int i = 0; i < 50; ++i) engine.Frame(0.02);
    r.all = rec.samples(all);
    r.high = rec.samples(high);
    r.engine = rec.samples(engineLayers);
    return r;
}

const RecordedRace& Race() {
    static const RecordedRace race = Record();
    return race;
}

std::size_t Ms(double ms) {
    return static_cast<std::size_t>(ms * kRate / 1000);
}

TEST(RaceSound, AWholeRaceStaysUnderMinusOneDbfsWithoutAClippedSampleOrAnOffset) {
    const RecordedRace& r = Race();
    ASSERT_GT(r.all.size(), std::size_t(2 * kRate * 15)) << "a whole race";
    MixFigures f = MixAnalysis::Measure(r.all);
    EXPECT_LE(f.peakDbfs, -1.0);
    EXPECT_GT(f.peakDbfs, -12.0) << "and still loud enough";
    EXPECT_EQ(f.clipped, 0u);
    EXPECT_LE(f.longestFlatTop, 2u);
    EXPECT_LT(std::fabs(f.dcLeft), 0.005);
    EXPECT_LT(std::fabs(f.dcRight), 0.005);
    EXPECT_GT(f.sideDifference, 0.1) << "the opponent sounds from its side";
}

// The note heard in the 40 ms from 10 ms after the needle drops (the clutch at the launch and at
// every shift) against the one the dial's engine speed gives: the layers must not hold the old note.
TEST(RaceSound, TheEnginesNoteFollowsTheRpmWithin50MsOfTheLaunchAndEveryShift) {
    const RecordedRace& r = Race();
    const double firing = GameSounds::EngineFrequency(GameSound::EngineHigh);
    int checked = 0;
    for (std::size_t i = 1; i < r.moments.size(); ++i) {
        const Moment& m = r.moments[i];
        const Moment& prev = r.moments[i - 1];
        if (!m.started || m.pitch > prev.pitch - 0.3f) continue;
        const std::size_t from = prev.frame + Ms(10);
        std::size_t k = i;  // the frame in the middle of the window
        while (k + 1 < r.moments.size() && r.moments[k].frame < from + Ms(20)) ++k;
        const double expected = firing * std::min(r.moments[k].pitch, 3.0f);
        auto heard = MixAnalysis::Frequency(r.high, 0, kRate, from, Ms(40), 50, 400);
        ASSERT_TRUE(heard) << "gear " << m.gear << ", level " << MixAnalysis::Level(r.high, from, Ms(40));
        EXPECT_NEAR(*heard, expected, expected * 0.06)
            << "gear " << m.gear << " at " << double(from) / kRate << " s";
        ++checked;
    }
    EXPECT_GE(checked, 4) << "the launch and three shifts";
}

TEST(RaceSound, TheSceneChangeFadesTheRaceOutWithinAThirdOfASecond) {
    const RecordedRace& r = Race();
    ASSERT_GT(r.sceneChange, Ms(200));
    const double before = MixAnalysis::Level(r.engine, r.sceneChange - Ms(150), Ms(100));
    ASSERT_GT(before, 0.05);
    // Where the player's engine falls silent with its scene.
    std::size_t silent = r.sceneChange - Ms(100);
    while (silent < r.engine.size() / 2 && MixAnalysis::Level(r.engine, silent, Ms(10)) > 0.01 * before)
        silent += Ms(5);
    ASSERT_LT(silent, r.sceneChange + Ms(400)) << "it falls silent soon after the scene goes";
    const double fading = MixAnalysis::Level(r.engine, silent - Ms(60), Ms(20));
    EXPECT_GT(fading, 0.05 * before) << "a fade, not a cut";
    EXPECT_LT(fading, 0.6 * before) << "a fade, not a cut";
    EXPECT_GT(MixAnalysis::Level(r.engine, silent - Ms(320), Ms(20)), 0.7 * before) << "no longer than 0.3 s";
    EXPECT_GT(MixAnalysis::Level(r.all, r.sceneChange + Ms(500), Ms(200)), 0.01) << "the result's music";
}

}  // namespace
}  // namespace redline
