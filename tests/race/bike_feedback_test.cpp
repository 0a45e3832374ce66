/*
 * Checks what the rider hears and sees: engine layers, stereo position, wheel particles and skid
 * sounds, the shift help, page-key shifting, the wheelie and crash and horn sounds. Bikes are
 * built from a template and placed on a road, then time is advanced in seconds, in physics steps
 * or by frames. Steps settle what the physics decides, while a frame of zero length runs just the
 * per-frame update and leaves values set by hand, such as the engine speed, as they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bike_test_scene.h"
#include "platform/engine/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "race/horn_script.h"

using namespace redline;
using namespace redline::testing;

namespace {

// Ratio of the bike's displayed speed to its body's speed. Tests divide by it to reach a wanted
// display speed: 20 on the display is about 7.4 for the body.
constexpr float kDisplay = 2.7f;

class FeedbackTest : public BikeSceneTest {
  protected:
    void SetUp() override {
        BikeSceneTest::SetUp();
        // Any bike but the first keeps the shift help from appearing, which would set the time
        // scale to 0 and stop the other tests in the middle of a run.
        DormantRace().SelBike = 2;
    }
    // A frame with no physics step in it: only the per-frame update runs.
    void FrameWithoutStep() { engine.Frame(0); }
};

TEST_F(FeedbackTest, AtIdleThePitchStaysOneAndTheIdleLayerCarriesTheSound) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    // Volumes move gradually, so the bike idles long enough for each layer to settle before it is
    // read.
    Seconds(2);
    EXPECT_FLOAT_EQ(bike.Pitch, 1);
    EXPECT_NEAR(bike.bikeSounds.IdleEngine->volume(), 1, 0.01f);
    EXPECT_NEAR(bike.bikeSounds.LowEngine->volume(), 0.5f, 0.01f);
    EXPECT_NEAR(bike.bikeSounds.HighEngine->volume(), 0, 0.01f);
    EXPECT_FLOAT_EQ(bike.PitchDelay, 0) << "untouched while the pitch is 1";
    EXPECT_FLOAT_EQ(bike.bikeSounds.HighEngine->pitch(), 1);
}

TEST_F(FeedbackTest, PullingSingsOnTheHighLayerAndGearChangesHoldTheLowOne) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(0.5f);
    // The bike has to leave neutral before the start, or it would not pull away.
    bike.ShiftUp();
    race->RaceStarted = true;
    Seconds(3);
    const BikeSounds& s = bike.bikeSounds;
    ASSERT_GT(bike.Pitch, 1.2f);
    // Pitch rises in a straight line from 1 at 700 rpm to 2 at the shift point, and goes on above
    // that up to 10.
    EXPECT_NEAR(bike.Pitch,
                std::clamp((bike.motorRPM - 700) / (bike.bikeSetting.shiftUpRPM - 700) + 1, 1.0f, 10.0f),
                1e-4f);
    EXPECT_GT(s.HighEngine->volume(), 0.95f);
    EXPECT_LT(s.LowEngine->volume(), 0.05f);
    EXPECT_FLOAT_EQ(s.HighEngine->pitch(), std::min(bike.Pitch, 3.0f)) << "the source limits pitch to 3";
    EXPECT_FLOAT_EQ(bike.PitchDelay, bike.Pitch);
    for (const Ref<Light>& light : bike.bikeLights.brakeLights) EXPECT_LT(light->intensity, 0.5f);

    // An upshift drops the engine to 0: the idle layer for a moment, and a hold of ten steps.
    bike.ShiftUp();
    // The hold counts down by 0.1 a step, so 1 lasts ten steps and the 2 set by a downshift lasts
    // twenty.
    EXPECT_FLOAT_EQ(bike.shiftTime, 1);
    Steps(1);
    EXPECT_FLOAT_EQ(bike.Pitch, 1);
    EXPECT_FLOAT_EQ(s.HighEngine->pitch(), 1) << "the layers drop with the engine, not a step later";
    EXPECT_FLOAT_EQ(s.LowEngine->pitch(), 1);
    Steps(9);
    EXPECT_NEAR(bike.shiftTime, 0, 1e-5f);
    Seconds(1);
    ASSERT_GT(bike.Pitch, 1.2f);
    EXPECT_GT(s.HighEngine->volume(), 0.95f);

    // A downshift keeps the engine running: its twenty steps of hold sing on the low layer.
    bike.ShiftDown();
    EXPECT_FLOAT_EQ(bike.shiftTime, 2);
    // Stops one step short of the hold's end, so on each of the 19 steps the low layer must grow
    // louder and the high one quieter.
    for (int step = 1; step < 20; ++step) {
        const float low = s.LowEngine->volume(), high = s.HighEngine->volume();
        Steps(1);
        ASSERT_GT(bike.Pitch, 1) << step;
        EXPECT_GT(s.LowEngine->volume(), low) << step;
        EXPECT_LT(s.HighEngine->volume(), high) << step;
    }
    Steps(30);
    EXPECT_GT(s.HighEngine->volume(), 0.95f) << "back on the high layer once the hold is over";
}

TEST_F(FeedbackTest, ABikesSoundsSitWhereTheCameraSeesIt) {
    struct Case {
        float x, z;  // m, the camera at the origin looking along +z
        int side;    // -1 left, 0 middle, 1 right
    };
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<Camera>();
    // The last bike is behind the camera, where its sound stays in the middle even though it is
    // off to one side. The one at x 60 is far to the side and tests the upper limit of 0.8.
    for (Case c : {Case{0, 20, 0}, Case{6, 20, 1}, Case{-6, 20, -1}, Case{60, 20, 1}, Case{6, -20, 0}}) {
        BikeTemplate t("Bike");
        BikeControl& bike = Place(t, c.x, c.z);
        Seconds(0.1f);
        const float pan = bike.bikeSounds.HighEngine->panStereo();
        if (c.side == 0) {
            EXPECT_FLOAT_EQ(pan, 0) << c.x << ", " << c.z;
        } else {
            // Multiplying by the side turns left and right into the same check: the pan must point
            // the right way and be clearly audible.
            EXPECT_GT(pan * static_cast<float>(c.side), 0.2f) << c.x << ", " << c.z;
        }
        EXPECT_LE(std::fabs(pan), 0.8f) << "never quite from one speaker";
        EXPECT_FLOAT_EQ(bike.bikeSounds.IdleEngine->panStereo(), pan) << "all its sounds together";
        bike.gameObject().SetActive(false);
    }
}

// Adds a bike that has rested on the road for a second, so both wheels have touched it and have
// their emitters. Slot 0 is the front wheel and slot 1 the rear.
class WheelEffectsTest : public FeedbackTest {
  protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        bike = &Place(player, kPlayerLane, 0);
        Seconds(1);
    }
    // The wheels choose their effects by the road's tag, so changing it swaps the ground under a
    // moving bike.
    void Surface(const char* tag) { GameObject::Find("Road")->tag = tag; }
    // Emitter, sound source and emission flag of a wheel's slot.
    ParticleSystem& Emitter(int wheel) { return *bike->Particle[wheel]->GetComponent<ParticleSystem>(); }
    AudioSource& Sound(int wheel) { return *bike->Particle[wheel]->GetComponent<AudioSource>(); }
    // Gives the largest body speed whose display value does not exceed the wanted one. Dividing
    // and multiplying again can round to just above a limit such as 5, which would switch on an
    // effect the test expects to be off, so the value is stepped down one float at a time.
    static float AtMost(float display) {
        float v = display / kDisplay;
        while (v * kDisplay > display) v = std::nextafter(v, 0.0f);
        return v;
    }

    BikeTemplate player{"Player"};
    BikeControl* bike = nullptr;
};

TEST_F(WheelEffectsTest, EachWheelGetsItsOwnEmitterWithASoundOnFirstContact) {
    for (int wheel : {0, 1}) {
        ASSERT_TRUE(bike->Particle[wheel]) << wheel;
        GameObject& emitter = *bike->Particle[wheel];
        EXPECT_EQ(emitter.name, "WheelParticle");
        EXPECT_EQ(emitter.transform().parent(), &bike->transform());
        EXPECT_NE(emitter.GetComponent<AudioSource>(), nullptr);
        // Made where the wheel was at its first contact; the axle has moved with the suspension since.
        const Vector3 at = bike->transform().InverseTransformPoint(emitter.transform().position());
        const Vector3 hub = bike->transform().InverseTransformPoint(bike->wheels[wheel].wheel->position());
        // Along the bike the emitter must match the hub closely; in height it may differ by as
        // much as the suspension can travel.
        EXPECT_NEAR(at.z, hub.z, 1e-3f);
        EXPECT_NEAR(at.y, hub.y, bike->bikeWheels.setting.Distance);
    }
    EXPECT_NE(bike->Particle[0].get(), bike->Particle[1].get());
    EXPECT_FALSE(bike->Particle[2]);
}

TEST_F(WheelEffectsTest, LooseGroundThrowsParticlesUnderARollingWheelAboveSpeedFive) {
    Surface("dirt");
    StepsAt(*bike, 6 / kDisplay, 3);
    for (int wheel : {0, 1}) {
        EXPECT_TRUE(Emitter(wheel).enableEmission) << wheel;
        EXPECT_FLOAT_EQ(Sound(wheel).volume(), 0.5f);
        EXPECT_TRUE(Sound(wheel).isPlaying());
        EXPECT_EQ(Sound(wheel).clip, player.dirtRoll);
        EXPECT_EQ(Emitter(wheel).startColor, Color(0.5f, 0.4f, 0.3f));
    }
    // The limit itself does not count as above it, so at exactly 5 the particles stop at once. The
    // sound only fades: one 0.02 s step takes off 10 × 0.02 = 0.2 of it, from 0.5 to 0.4.
    StepsAt(*bike, AtMost(5), 1);
    ASSERT_LE(bike->speed, 5);
    for (int wheel : {0, 1}) {
        EXPECT_FALSE(Emitter(wheel).enableEmission) << wheel;
        EXPECT_NEAR(Sound(wheel).volume(), 0.5f * 0.8f, 1e-4f) << "fades 10 × Δt of the way to silence";
    }
}

TEST_F(WheelEffectsTest, BrakingOnStreetLightsTheRearEmitterAndTheFrontKeepsItsState) {
    // Rolling on dirt first switches both emitters on, which gives the front wheel a state that
    // can be seen to persist.
    Surface("dirt");
    StepsAt(*bike, 6 / kDisplay, 2);  // both emitters rolling
    Surface("street");
    bike->brake = true;
    StepsAt(*bike, 20 / kDisplay, 1);
    EXPECT_TRUE(Emitter(1).enableEmission);
    // The skid's volume follows the display speed divided by 60, so 20 gives a third.
    EXPECT_NEAR(Sound(1).volume(), 20.0f / 60, 1e-4f);
    EXPECT_EQ(Sound(1).clip, player.streetSkid);
    EXPECT_EQ(Emitter(1).startColor, Color::black());
    EXPECT_TRUE(Emitter(0).enableEmission) << "a skidding front wheel keeps what it had";
    EXPECT_FLOAT_EQ(Sound(0).volume(), 0.5f);

    bike->brake = false;
    // This step turns both emitters off. Braking again then relights only the rear one, which
    // shows that the front wheel keeps its last state, whether on or off.
    StepsAt(*bike, 20 / kDisplay, 1);  // rolling straight on street: off
    bike->brake = true;
    StepsAt(*bike, 20 / kDisplay, 1);
    EXPECT_FALSE(Emitter(0).enableEmission) << "and it had been switched off";
    EXPECT_TRUE(Emitter(1).enableEmission);

    StepsAt(*bike, AtMost(1), 1);
    EXPECT_FALSE(Emitter(1).enableEmission) << "no skid effects at walking pace";
}

TEST_F(WheelEffectsTest, SlidingSidewaysLightsTheRearEmitterWithoutBrakes) {
    // About 0.8 rad of sideways slip at display speed 20.
    const float v = 20 / kDisplay;
    // The velocity is set again before each step because the tyres' grip would otherwise
    // straighten the slide.
    for (int i = 0; i < 3; ++i) {
        bike->bikeBody->SetVelocity({v * std::sin(0.8f), 0, v * std::cos(0.8f)});
        Steps(1);
    }
    WheelHit hit;
    ASSERT_TRUE(bike->wheels[1].collider->GetGroundHit(hit));
    ASSERT_GT(std::fabs(hit.sidewaysSlip), 0.6f);
    EXPECT_TRUE(Emitter(1).enableEmission);
    // Uses the speed measured after the step, as grip has already changed it from the 20 that was
    // set.
    EXPECT_NEAR(Sound(1).volume(), bike->speed / 60, 1e-4f);
    EXPECT_EQ(Sound(1).clip, player.streetSkid) << "a slide above 0.5 rad sounds like braking";
}

TEST_F(WheelEffectsTest, AWheelOffTheGroundStopsItsEmitterButNotItsSound) {
    Surface("dirt");
    StepsAt(*bike, 6 / kDisplay, 2);
    const float volume = Sound(1).volume();
    Vector3 p = bike->transform().position();
    // Lifted 3 units, the bike is still in the air after the two steps. Without contact the
    // emission is switched off, but the volume is left alone and does not fade.
    bike->transform().SetPosition({p.x, p.y + 3, p.z});
    Steps(2);
    EXPECT_FALSE(bike->grounded);
    EXPECT_FALSE(Emitter(0).enableEmission);
    EXPECT_FALSE(Emitter(1).enableEmission);
    EXPECT_FLOAT_EQ(Sound(1).volume(), volume);
}

TEST_F(WheelEffectsTest, EmittersSitAtTheAnchorWhenTheBikeHasOne) {
    BikeTemplate t("Anchored");
    // The anchor is added under the template's root before the bike is placed, so the placed bike
    // has an anchor of its own. Both wheels' emitters then sit there instead of at their hubs.
    GameObject& anchor = GameObject::Create("rightWheelDumy", &t.root->transform());
    anchor.transform().SetLocalPosition({0.2f, -0.6f, -0.3f});
    t.setting().rightWheelDumy = &anchor;
    BikeControl& other = Place(t, kOpponentLane, 0);
    Seconds(1);
    for (int wheel : {0, 1}) {
        ASSERT_TRUE(other.Particle[wheel]);
        EXPECT_NEAR(Vector3::Distance(other.Particle[wheel]->transform().position(),
                                      other.rightWheelDumy->transform().position()),
                    0, 0.05f);
    }
}

TEST_F(FeedbackTest, FirstRaceShowsTheShiftHelpOnceAtTheShiftPointOfFirstGear) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Steps(1);
    // Undoes the fixture's choice, because the help needs the first bike; the shift that follows
    // puts it in first gear.
    race->SelBike = 1;
    bike.ShiftUp();
    struct Case {
        float fromShiftPoint;
        bool shown;
        const char* why;
    };
    for (const Case& c :
         {Case{-20, false, "20 rpm short is outside the window"}, Case{19.5f, true, "within the window"},
          Case{600, true, "a slow frame stepped over the window"}}) {
        race->HelpShown = false;
        bike.motorRPM = bike.bikeSetting.shiftUpRPM + c.fromShiftPoint;
        // A physics step would compute the engine speed anew and overwrite the value just set.
        FrameWithoutStep();
        EXPECT_EQ(race->HelpShown, c.shown) << c.why;
        EXPECT_FLOAT_EQ(Time::timeScale(), c.shown ? 0 : 1) << "the help freezes the race: " << c.why;
        // Showing the help stopped the clock, so it is started again here for the next case.
        Time::SetTimeScale(1);
    }
}

TEST_F(FeedbackTest, ShiftHelpIsOnlyForTheFirstLevelWithTheFirstBike) {
    BikeTemplate t("Player");
    BikeTemplate o("Opponent", {.isAIBike = true, .automaticGear = true});
    BikeControl& bike = Place(t, kPlayerLane, 0);
    BikeControl& ai = Place(o, kOpponentLane, 0);
    Steps(1);
    bike.ShiftUp();
    ai.ShiftUp();
    struct Case {
        int level, bike;
        bool aiOnly;
    };
    // Each case breaks one condition: the wrong bike, the wrong level, and finally the right pair
    // with only the computer's bike at the shift point. That bike is at its own shift point in all
    // three.
    for (const Case& c : {Case{1, 2, false}, Case{2, 1, false}, Case{1, 1, true}}) {
        race->SelLevel = c.level;
        race->SelBike = c.bike;
        bike.motorRPM = c.aiOnly ? 0 : bike.bikeSetting.shiftUpRPM;
        ai.motorRPM = ai.bikeSetting.shiftUpRPM;
        FrameWithoutStep();
        EXPECT_FALSE(race->HelpShown) << c.level << " " << c.bike;
    }
}

TEST_F(FeedbackTest, PageKeysShiftOnlyAControlledManualBike) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Steps(1);
    engine.input().Queue(Key::PageUp, true);
    FrameWithoutStep();
    EXPECT_EQ(bike.currentGear, 0) << "keys are off without activeControl";
    // The key has to be released first, since only a new press shifts and the old one would
    // otherwise still be held.
    engine.input().Queue(Key::PageUp, false);
    FrameWithoutStep();

    bike.activeControl = true;
    engine.input().Queue(Key::PageUp, true);
    FrameWithoutStep();
    EXPECT_EQ(bike.currentGear, 1);
    engine.input().Queue(Key::PageUp, false);
    FrameWithoutStep();
    EXPECT_EQ(bike.currentGear, 1) << "one press, one shift";

    // Thirty steps go by, well past the ten that an upshift holds, before the downshift from first
    // gear into neutral.
    Seconds(0.6f);
    engine.input().Queue(Key::PageDown, true);
    FrameWithoutStep();
    EXPECT_EQ(bike.currentGear, 0);
    EXPECT_TRUE(bike.NeutralGear);
}

// The wheelie runs in the fixed step (it decides whether the front wheel touches), so frames of
// any length settle it by the steps they hold.
TEST_F(FeedbackTest, WithoutNitroTheWheelieSettlesAtTheStepsRate) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Steps(1);
    bike.Wheelie = 20;
    const std::uint64_t from = Time::stepsSinceLevelLoad();
    engine.Frame(0.05);
    const auto steps = static_cast<float>(Time::stepsSinceLevelLoad() - from);
    ASSERT_EQ(steps, 2) << "0.05 s holds two steps";
    // One step takes off 2 × 30 × 0.02 × 1.3 = 1.56 degrees of wheelie, so two steps leave 16.88.
    EXPECT_NEAR(bike.Wheelie, 20 - 2 * 30 * 0.02f * 1.3f * steps, 1e-3f);
    // With the 0.01 s left over from the last frame this makes 0.015 s, still short of a 0.02 s
    // step, so the value must not move.
    engine.Frame(0.005);
    EXPECT_NEAR(bike.Wheelie, 20 - 2 * 30 * 0.02f * 1.3f * steps, 1e-3f) << "a frame without a step";
    // The remaining 16.88 needs eleven steps, fewer than this frame holds, and the wheelie stops
    // at exactly 0 instead of going below.
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(bike.Wheelie, 0);
}

TEST_F(FeedbackTest, HittingSomethingLogsTheContactAndPlaysTheCrash) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({kPlayerLane, kRoadTop + 1, 3});
    // The wall stands on the road with its near face at z 2.75, across the bike's path.
    wall.AddComponent<BoxCollider>().size = {2, 2, 0.5f};
    // Settling on the road is a contact too, and it must not sound like a crash.
    Seconds(0.5f);
    EXPECT_FALSE(bike.bikeSounds.lowCrash->isPlaying());
    // Thirty steps at 8 would cover 4.8 units, more than enough to reach the wall.
    StepsAt(bike, 8, 30);
    EXPECT_TRUE(Log::Contains("Collision(other: Wall"));
    EXPECT_TRUE(bike.bikeSounds.lowCrash->isPlaying());
}

TEST_F(FeedbackTest, HornPlaysWhilePressed) {
    GameObject& horn = GameObject::Create("Horn");
    auto& source = horn.AddComponent<AudioSource>();
    source.clip = AudioClip::Create("horn", 3);
    // Without this the source could start by itself, and the check would no longer show that the
    // script did it.
    source.playOnAwake = false;
    auto& script = horn.AddComponent<HornScript>();
    Steps(1);
    script.HornSound(true);
    EXPECT_TRUE(source.isPlaying());
    script.HornSound(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Log::Contains("Horn True"));
    EXPECT_TRUE(Log::Contains("Horn False"));
}

}  // namespace
