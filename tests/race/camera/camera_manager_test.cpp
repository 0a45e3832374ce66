/*
 * Runs the race camera beside a bike whose speed and gear are set by hand, and checks which anchor
 * it follows, when the speed streaks show and how the zoom pulse changes the field of view. The
 * fixture hangs two named anchors on the stage's bike and runs one frame so that the manager finds
 * them. After that a test changes the bike's state, runs a frame and compares poses. Clearing
 * Follow hands the view over to finishView and a fixed field of view. The last test has no bike at
 * all.
 */
#include "race/camera/camera_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "race/camera/race_stage.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Compares exactly, without a tolerance, because the camera takes over its anchor's pose in full
// instead of easing towards it.
void ExpectPose(const Transform& actual, const Transform& expected) {
    EXPECT_EQ(actual.position(), expected.position());
    EXPECT_EQ(actual.rotation(), expected.rotation());
}

class RaceCamera : public ::testing::Test {
  protected:
    Engine engine;
    // The order of these members matters: the stage needs the engine, and the anchors are children
    // of the stage's bike.
    RaceStage stage;
    GameObject& sideAnchor = Anchor("camsideview", {4, 0.5f, 1}, {5, -90, 0});
    GameObject& backAnchor = Anchor("camBackview", {0.5f, 1.2f, -4}, {8, 0, 0});
    Camera& camera = GameObject::Create("GameCamera").AddComponent<Camera>();
    GameObject& streaks = GameObject::Create("MotionParticle");
    CameraManager& manager = stage.AddRaceCamera();

    void SetUp() override {
        manager.GameCamera = &camera;
        manager.MotionParticle = &streaks;
        // Starts hidden, so streaks that show later were switched on by the manager.
        streaks.SetActive(false);
        engine.Frame(kFrame);  // start: the anchors are found
    }

    // View anchors ride on the player's bike, as the bike templates carry them.
    GameObject& Anchor(const char* name, Vector3 local, Vector3 euler) {
        auto& anchor = GameObject::Create(name, &stage.playerBike.transform());
        anchor.transform().SetLocalPosition(local);
        anchor.transform().SetLocalEulerAngles(euler);
        return anchor;
    }
};

TEST_F(RaceCamera, RegistersItselfAndFindsTheAnchorsByName) {
    EXPECT_EQ(CameraManager::instance, &manager);
    EXPECT_EQ(manager.sideview.get(), &sideAnchor);
    EXPECT_EQ(manager.backview.get(), &backAnchor);
    GameObject::Destroy(manager.gameObject());
    // The instance pointer is checked a frame after Destroy, when it must no longer point at the
    // removed manager.
    engine.Frame(kFrame);
    EXPECT_EQ(CameraManager::instance, nullptr);
}

TEST_F(RaceCamera, SideViewUpToFirstGearRearViewAbove) {
    struct Case {
        int gear;
        bool rear;
    };
    // Gears 1 and 2 lie on either side of the switch; 0 and 5 show that the choice holds further
    // out.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
        stage.bike.currentGear = c.gear;
        engine.Frame(kFrame);
        ExpectPose(camera.transform(), c.rear ? backAnchor.transform() : sideAnchor.transform());
    }
}

TEST_F(RaceCamera, RidesWithTheBikeAndJumpsToTheRearViewTheFrameAfterTheShift) {
    stage.bike.currentGear = 1;
    for (int i = 0; i < 10; ++i) {
        // Moved before the frame, so the camera must pick up the bike's new place within that same
        // frame. A lag of one frame would show as a 2 m error.
        stage.playerBike.transform().Translate({0, 0, 2}, Space::World);
        engine.Frame(kFrame);
        ExpectPose(camera.transform(), sideAnchor.transform());
    }
    stage.bike.currentGear = 2;
    stage.playerBike.transform().Translate({0, 0, 2}, Space::World);
    engine.Frame(kFrame);
    ExpectPose(camera.transform(), backAnchor.transform());
}

TEST_F(RaceCamera, SpeedStreaksShowExactlyAboveFifty) {
    struct Case {
        float speed;
        bool shown;
    };
    // The expected state flips from case to case, so each one needs a real switch and cannot pass
    // on what the last one left. Exactly 50 still counts as hidden.
    for (const Case& c : {Case{50.1f, true}, Case{50.0f, false}, Case{120, true}, Case{0, false}}) {
        stage.bike.speed = c.speed;
        engine.Frame(kFrame);
        EXPECT_EQ(streaks.activeSelf(), c.shown) << "speed " << c.speed;
    }
}

TEST_F(RaceCamera, AfterTheFinishTheViewIsPinnedToTheFinishView) {
    GameObject& finish = GameObject::Create("EndCamRef");
    finish.transform().SetPositionAndRotation({2, 6, 400}, Quaternion::Euler(10, 200, 0));
    manager.finishView = &finish;  // the selected level's, handed over by the race set-up
    manager.ShowZoomEffect();      // a pulse just before the line
    manager.Follow = false;
    // The pulse's second step lands after the frame's updates, so it shows for that one frame.
    int framesOff = 0;
    // Forty frames are about 0.67 s, longer than the 0.3 s pulse, so its closing step falls inside
    // the loop and must not leave its own angle behind.
    for (int i = 0; i < 40; ++i) {
        engine.Frame(kFrame);
        framesOff += camera.fieldOfView != 45;
    }
    EXPECT_LE(framesOff, 1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 45);
    ExpectPose(camera.transform(), finish.transform());
    // Third gear would select the rear view while following; after the finish it must have no
    // effect.
    stage.bike.currentGear = 3;
    engine.Frame(kFrame);
    ExpectPose(camera.transform(), finish.transform());
}

TEST_F(RaceCamera, ZoomPulseNarrowsAtOnceAndReturnsToItsBaseAfterThreeTenths) {
    // Two starting angles show that the pulse works from the camera's present angle and not from a
    // fixed one: 60 narrows to 57, and 50 to 48.2.
    for (float base : {60.0f, 50.0f}) {
        camera.fieldOfView = base;
        manager.ShowZoomEffect();
        EXPECT_FLOAT_EQ(camera.fieldOfView, Mathf::Lerp(base, 35, 0.12f)) << "12 % of the way towards 35";
        // 0.28 s stops just short of the pulse's end, and the further 0.04 s carries the total to
        // 0.32 s, just past it.
        engine.Advance(0.28, kFrame);
        EXPECT_FLOAT_EQ(camera.fieldOfView, Mathf::Lerp(base, 35, 0.12f));
        engine.Advance(0.04, kFrame);
        EXPECT_FLOAT_EQ(camera.fieldOfView, base) << "back to the base";
    }
}

// A race's start and four shifts: the view ends where it began, not 12 degrees narrower.
TEST_F(RaceCamera, PulseAfterPulseTheViewComesBackToItsBase) {
    camera.fieldOfView = 60;
    for (int shift = 0; shift < 5; ++shift) {
        manager.ShowZoomEffect();
        // Far longer than one pulse, so these never overlap; each must restore the angle before
        // the next one reads it.
        engine.Advance(1.2, kFrame);
    }
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
}

TEST_F(RaceCamera, OverlappingPulsesNarrowInTurnAndOpenTogetherAfterTheLast) {
    camera.fieldOfView = 60;
    manager.ShowZoomEffect();  // 57
    engine.Advance(0.1, kFrame);
    // The second pulse takes 12 % of what is left to 35: 57 - 0.12 * 22 = 54.36. The base to
    // return to stays 60, not the 57 it started from.
    manager.ShowZoomEffect();  // 57 -> 54.36
    EXPECT_NEAR(camera.fieldOfView, 54.36f, 1e-4f);
    // At 0.35 s in all, the first pulse has run out at 0.3 s, but the second lasts until 0.4 s.
    // Opening now would cut the second one short.
    engine.Advance(0.25, kFrame);  // the first is over, the second still runs
    EXPECT_NEAR(camera.fieldOfView, 54.36f, 1e-4f);
    engine.Advance(0.1, kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
}

TEST_F(RaceCamera, ZoomPulseWaitsWhileGameTimeIsFrozen) {
    camera.fieldOfView = 60;
    manager.ShowZoomEffect();
    Time::SetTimeScale(0);
    // A full second of frames passes with the game clock stopped, so a pulse timed by real time
    // would already have ended.
    engine.Advance(1, kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 57);
    Time::SetTimeScale(1);
    engine.Advance(0.35, kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
}

TEST(RaceCameraAlone, WithoutARaceItKeepsTheSideViewAndShowsNoStreaks) {
    Engine engine;
    auto& side = GameObject::Create("camsideview");
    side.transform().SetPosition({1, 2, 3});
    auto& camera = GameObject::Create("GameCamera").AddComponent<Camera>();
    auto& streaks = GameObject::Create("MotionParticle");
    // No playerBike is handed over and there is no rear anchor, so the manager must cope without
    // gear or speed to read.
    auto& manager = GameObject::Create("CameraManager").AddComponent<CameraManager>();
    manager.GameCamera = &camera;
    manager.MotionParticle = &streaks;
    engine.Frame(kFrame);
    EXPECT_EQ(camera.transform().position(), Vector3(1, 2, 3));
    // The test does not hide the streaks itself; the manager has to do it when there is no bike.
    EXPECT_FALSE(streaks.activeSelf());
    manager.Follow = false;
    engine.Frame(kFrame);  // no level record to look at: field of view only
    EXPECT_FLOAT_EQ(camera.fieldOfView, 45);
}

}  // namespace
