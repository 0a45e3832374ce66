// The tyre effects of a real race come from the wheels' own slip: the launch spins the rear tyre,
// which smokes, sounds its skid and lays a mark; once it grips, all three stop. A winning opponent
// stops hard past the finish, and its tyre smokes there.

#include <gtest/gtest.h>

#include <optional>

#include "app/autoplay/race_bot.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/particle_system.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race/skidmarks/skidmarks.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

constexpr int kRearWheel = 1;

struct TyreLog {
    bool smokedAtLaunch = false;
    bool skidSoundAtLaunch = false;
    int marksAtLaunch = 0;  // laid in the first second after the launch
    int marksLater = 0;     // laid from the fourth second to the finish
    bool smokedWhenGripping = false;
};

struct RaceRun {
    RaceSession session;
    Engine engine;
    RaceRun() {
        Prefs::UseMemory();
        Log::Clear();
        RegisterGameScenes(engine.scenes(), session);
    }
};

bool RearSmokes(const BikeControl& bike) {
    const GameObject* emitter = bike.Particle[kRearWheel].get();
    return emitter && emitter->GetComponent<ParticleSystem>()->enableEmission;
}

TEST(RaceEffects, TheLaunchWheelspinSmokesSoundsAndMarksThenTheGripStopsIt) {
    RaceRun run;
    Engine& engine = run.engine;
    TyreLog log;
    std::optional<double> launch;
    int marksBefore = 0;
    RaceSetup setup{.level = 2, .bike = 1, .policy = ShiftPolicy::Perfect, .scene = "City_Morning"};
    setup.untilResult = false;
    setup.onFrame = [&](const GameManager& race) {
        const BikeControl* bike = race.BikeController.get();
        const Skidmarks* marks = GameObject::FindObjectOfType<Skidmarks>();
        if (!bike || !marks || !race.RaceStarted || race.LevelCompleted || race.LevelFailed) return;
        if (!launch) {
            launch = engine.clock().time;
            marksBefore = marks->numMarks;
        }
        const double since = engine.clock().time - *launch;
        const GameObject* emitter = bike->Particle[kRearWheel].get();
        if (!emitter) return;
        const bool smoking = RearSmokes(*bike);
        const AudioSource* sound = emitter->GetComponent<AudioSource>();
        const bool skidding = sound->isPlaying() && sound->volume() > 0.01f &&
                              sound->clip == bike->bikeSetting.hitGround.front().brakeSound;
        if (since < 1) {
            log.smokedAtLaunch |= smoking;
            log.skidSoundAtLaunch |= skidding;
            log.marksAtLaunch = marks->numMarks - marksBefore;
        } else if (since > 4) {
            log.smokedWhenGripping |= smoking;
            log.marksLater = marks->numMarks - marksBefore - log.marksAtLaunch;
        }
    };
    RaceResult result = RaceBot(engine, run.session, setup).Play();
    ASSERT_TRUE(result.playerTime);
    EXPECT_TRUE(log.smokedAtLaunch);
    EXPECT_TRUE(log.skidSoundAtLaunch);
    EXPECT_GT(log.marksAtLaunch, 5) << "a trail behind the rear tyre";
    EXPECT_FALSE(log.smokedWhenGripping);
    EXPECT_EQ(log.marksLater, 0);
}

TEST(RaceEffects, AWinningOpponentStopsHardPastTheFinishInASmokeOfItsRearTyre) {
    RaceRun run;
    bool smokedRacing = false, smokedStopping = false;
    RaceSetup setup{.level = 3, .bike = 1, .policy = ShiftPolicy::Late, .scene = "City_Morning"};
    setup.onFrame = [&](const GameManager& race) {
        const BikeControl* opponent =
            race.OpponentBike ? race.OpponentBike->GetComponent<BikeControl>() : nullptr;
        if (!opponent || !race.RaceStarted) return;
        const float z = opponent->transform().position().z;
        // Its stop comes at the end of the strip, 60 m past the line.
        if (z > race.StartZ + 30 && z < race.EndZ) smokedRacing |= RearSmokes(*opponent);
        if (z > race.EndZ + 55) smokedStopping |= RearSmokes(*opponent);
    };
    RaceResult result = RaceBot(run.engine, run.session, setup).Play();
    ASSERT_FALSE(result.won);
    EXPECT_FALSE(smokedRacing);
    EXPECT_TRUE(smokedStopping);
}

}  // namespace
}  // namespace redline::testing
