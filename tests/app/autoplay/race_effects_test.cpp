// The tyre effects of a real race come from the wheels' own slip: the launch spins the rear tyre,
// which smokes, sounds its skid and lays a mark; once it grips, all three stop.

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

TEST(RaceEffects, TheLaunchWheelspinSmokesSoundsAndMarksThenTheGripStopsIt) {
    Prefs::UseMemory();
    Log::Clear();
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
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
        const bool smoking = emitter->GetComponent<ParticleSystem>()->enableEmission;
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
    RaceResult result = RaceBot(engine, session, setup).Play();
    ASSERT_TRUE(result.playerTime);
    EXPECT_TRUE(log.smokedAtLaunch);
    EXPECT_TRUE(log.skidSoundAtLaunch);
    EXPECT_GT(log.marksAtLaunch, 5) << "a trail behind the rear tyre";
    EXPECT_FALSE(log.smokedWhenGripping);
    EXPECT_EQ(log.marksLater, 0);
}

}  // namespace
}  // namespace redline::testing
