// A whole race watched through the camera rig: a track scene with the real race controller and
// interface, real bikes on a road, the rig's race camera, a trackside shot and a skid-mark holder.

#include "scenes/race/race_camera_rig.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/motion_blur.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race/bike_test_scene.h"
#include "race/camera/camera_manager.h"
#include "race/camera/finish_framing.h"
#include "race/skidmarks/skidmarks.h"
#include "race/skidmarks/wheel_skidmarks.h"
#include "race_flow/game_manager.h"
#include "race_flow/level_data.h"
#include "race_flow/race_session.h"
#include "scenes/race/race_ui.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr float kStartZ = 10;  // m
constexpr float kEndZ = 412;   // m: a quarter mile, long enough to pass the streak speed
constexpr float kShotZ = 70;   // m: centre of the trackside zone

// Fixture that boots a full track and lets each test play the race forward in game time. SetUp
// runs BuildTrack through the scene registration; the tests then advance with Run or by single
// frames and compare the camera with named anchors on the player's bike.
class WatchedRace : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Prefs::SetInt("SelectedLevel", 2);  // no first-race help, no boss pop-ups
        Prefs::SetInt("SelectedBike", 1);
        Log::Clear();
        Random::InitState(3);
        player.root->tag = "PlayerCar";  // its body collider wakes the trackside shots
        // Only the player's template gets view anchors, so a lookup by anchor name can land on no
        // bike but the player's.
        AddBikeCameras(player.setting(), {.viewAnchors = true});
        AddBikeCameras(opponent.setting(), {.viewAnchors = false});
        // Registration only stores the builder; it runs during Boot, so the preferences, seed, tag
        // and cameras above must be in place first.
        engine.scenes().Register("Track", 2, [this](Scene&) { BuildTrack(); });
        engine.scenes().Register("Result", 3, [](Scene&) {});
        ASSERT_TRUE(engine.Boot("Track"));
        engine.Advance(1 / 60.0);
        ASSERT_TRUE(driver.Tap("ShowFullNitroPop(false)")["ok"].get<bool>());
    }
    // The time scale is static and outlives the engine, so a test that ended with a changed scale
    // would otherwise alter the pace of the next one.
    void TearDown() override { Time::SetTimeScale(1); }

    void BuildTrack() {
        auto& road = GameObject::Create("Road");
        road.tag = "street";
        // The box is 1 m thick, so a centre half a metre down puts its upper face at kRoadTop.
        // With a length of 600 around z 250 it covers z -50 to 550, well beyond both ends of the
        // race.
        road.transform().SetPosition({0, kRoadTop - 0.5f, 250});
        road.AddComponent<BoxCollider>().size = {20, 1, 600};

        // One trackside shot: its zone lies 60 m after the start, and its camera stands 8 m
        // farther on and 9 m to the side.
        rig = BuildRaceCameraRig(
            {.cinematicShots = {{.zoneCentre = {0, 2, kShotZ}, .cameraPosition = {9, 3, kShotZ + 8}}}});
        GameObject::Create("Skidmarks").AddComponent<Skidmarks>();

        auto& controller = GameObject::Create("GameManager");
        auto& manager = controller.AddComponent<GameManager>();
        manager.session = &session;
        manager.AllPlayerBikes = {player.root.get()};
        RaceUi ui = BuildRaceUi(manager);
        auto& levels = GameObject::Create("Levels", &controller.transform());
        // SetUp selects level 2, so two records are made; both get the same poses and the same
        // opponent.
        for (int n = 1; n <= 2; ++n) {
            auto& record = GameObject::Create("Level" + std::to_string(n), &levels.transform());
            auto& level = record.AddComponent<LevelData>();
            auto place = [&](const char* name, Vector3 at, Vector3 euler = {}) {
                auto& o = GameObject::Create(name, &record.transform());
                o.transform().SetPositionAndRotation(at, Quaternion::Euler(euler));
                return &o;
            };
            level.StartRef = place("StartRef", {0, 0, kStartZ});
            level.EndRef = place("EndRef", {0, 0, kEndZ});
            level.EndCamRef = place("EndCamRef", {8, 3, kEndZ + 12}, {10, 215, 0});
            level.StartCounter = ui.StartCounter;
            level.OppBike = opponent.root.get();
        }
        manager.LevelsParent = &levels;

        auto& finish = GameObject::Create("EndTrigger");
        finish.transform().SetPosition({0, 1, kEndZ});
        auto& line = finish.AddComponent<BoxCollider>();
        line.size = {20, 6, 1};
        line.isTrigger = true;
    }

    // Seconds of game time from now, in frames of 1/60 s.
    void Run(float seconds) { engine.Advance(seconds); }
    GameManager& race() { return *GameManager::instance; }
    BikeControl& bike() { return *race().BikeController; }
    // The name must exist in the scene, because the result of Find is dereferenced without a
    // check.
    [[nodiscard]] const Transform& Anchor(const char* name) const {
        return GameObject::Find(name)->transform();
    }
    [[nodiscard]] const Transform& cameraPose() const { return rig.gameCamera->transform(); }

    // The templates are declared before the engine and so destroyed after it, because BuildTrack
    // hands raw pointers to their roots to the scene.
    BikeTemplate player{"PlayerBike"};
    BikeTemplate opponent{"OppBike", {.isAIBike = true, .automaticGear = true}};
    RaceSession session;  // outlives the engine, whose scenes hold it
    Engine engine;
    Driver driver{engine};
    RaceCameraRig rig;
};

TEST_F(WatchedRace, RigWiresTheRaceCameraAndTheBikesCameras) {
    ASSERT_EQ(CameraManager::instance, rig.manager);
    EXPECT_NE(rig.gameCamera->gameObject().GetComponent<CameraShake>(), nullptr);
    auto* blur = rig.gameCamera->gameObject().GetComponent<MotionBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(rig.manager->Particles.get(), rig.particles);
    // The anchors found are the player's: the opponent carries none.
    EXPECT_TRUE(rig.manager->sideview->transform().IsChildOf(race().PlayerBike->transform()));
    EXPECT_TRUE(rig.manager->backview->transform().IsChildOf(race().PlayerBike->transform()));
    ASSERT_EQ(bike().Cameras.size(), 3u);
    EXPECT_EQ(bike().Cameras[0]->name, "Cameras0");
    EXPECT_TRUE(bike().insideCam->transform().IsChildOf(race().PlayerBike->transform()));
    EXPECT_FALSE(rig.cinematicCameras.at(0)->activeSelf());
}

TEST_F(WatchedRace, CountdownCamerasTakeTurnsThenTheRaceCameraRidesWithTheBike) {
    const Camera* main = rig.gameCamera;
    auto shown = [] { return Camera::Current(); };
    // The waits add up to 1.9, 2.1, 5.1, 8.1 and 11.1 s. The first two bracket the switch to
    // countdown camera 0 at about 2 s, and each later check falls 3 s after the one before.
    Run(1.9f);
    EXPECT_EQ(shown(), main);
    const Camera* countdown[3];
    for (int k = 0; k < 3; ++k) countdown[k] = bike().Cameras[k]->GetComponent<Camera>();
    Run(0.2f);  // 2.1 s: numeral 0
    EXPECT_EQ(shown(), countdown[0]);
    Run(3);  // 5.1 s
    EXPECT_EQ(shown(), countdown[1]);
    EXPECT_FALSE(bike().Cameras[0]->activeSelf());
    Run(3);  // 8.1 s
    EXPECT_EQ(shown(), countdown[2]);
    Run(3);  // 11.1 s: launched
    ASSERT_TRUE(race().RaceStarted);
    EXPECT_EQ(shown(), main);
    EXPECT_EQ(bike().currentGear, 1);
    // Still in first gear, the camera sits exactly on the side anchor; exact equality works
    // because nothing moves between the last frame and this check.
    EXPECT_EQ(cameraPose().position(), Anchor("camsideview").position());
    for (auto& cam : race().OpponentBike->GetComponent<BikeControl>()->Cameras)
        EXPECT_FALSE(cam->activeSelf()) << "the opponent's cameras stay off";
}

TEST_F(WatchedRace, ShiftPastFirstGearMovesBehindAndTheCockpitCameraToggles) {
    Run(11.5f);
    ASSERT_TRUE(driver.Tap("SwitchCam()")["ok"].get<bool>());
    EXPECT_EQ(Camera::Current(), bike().insideCam->GetComponent<Camera>());
    ASSERT_TRUE(driver.Tap("SwitchCam()")["ok"].get<bool>());
    EXPECT_EQ(Camera::Current(), rig.gameCamera);

    // The race is 13 s in when the shift is asked for; the further 0.1 s lets the gear change and
    // the camera follow.
    Run(1.5f);
    ASSERT_TRUE(driver.Tap("ShiftUp()")["ok"].get<bool>());
    Run(0.1f);
    ASSERT_EQ(bike().currentGear, 2);
    EXPECT_EQ(cameraPose().position(), Anchor("camBackview").position());
    EXPECT_EQ(cameraPose().rotation(), Anchor("camBackview").rotation());
}

TEST_F(WatchedRace, TracksideShotStreaksSkidmarksAndTheFinishView) {
    Run(11.2f);
    auto* holder = GameObject::FindObjectOfType<Skidmarks>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->skidmake);
    // Counts every writer on each wheel, so a second one added to the same wheel would raise the
    // sum: 2 bikes x 2 wheels x 1 = 4.
    int writers = 0;
    for (auto* wheel : GameObject::FindObjectsOfType<WheelCollider>())
        writers += static_cast<int>(wheel->gameObject().GetComponents<WheelSkidmarks>().size());
    EXPECT_EQ(writers, 4) << "one writer per wheel collider of both bikes";

    // The loop below runs at most 2400 frames, or 40 s, so a race that never ends fails the
    // assertion after it instead of hanging. Follow turning false is the sign that the player
    // crossed the line.
    bool sawShot = false, sawStreaks = false;
    GameObject* shot = rig.cinematicCameras.at(0);
    // Shift at every shift point so the race gets on; watch until the player crosses the line.
    for (int frame = 0; frame < 60 * 40 && rig.manager->Follow; ++frame) {
        if (bike().currentGear < 5 && bike().motorRPM > bike().bikeSetting.shiftUpRPM - 50)
            driver.Tap("ShiftUp()");
        // Single frames, so that a short showing of the shot or the streaks is not skipped over;
        // both flags keep any earlier sighting.
        engine.Frame(1 / 60.0);
        sawShot |= Camera::Current() == shot->GetComponent<Camera>();
        sawStreaks |= rig.motionParticle->activeSelf();
        if (rig.motionParticle->activeSelf()) {
            EXPECT_GT(bike().speed, 50);
        }
    }
    ASSERT_FALSE(rig.manager->Follow) << "the player never reached the line at z " << race().PlayerPosition;
    EXPECT_TRUE(sawShot) << "the trackside camera showed while the bike passed its zone";
    EXPECT_FALSE(shot->activeSelf()) << "and went off behind it";
    EXPECT_TRUE(sawStreaks);

    // The finish view is chosen from where both bikes are, and shows both.
    for (int frame = 0; frame < 30; ++frame) {
        // The bikes may still be rolling, so the expected framing is worked out afresh from their
        // positions after each of the 30 frames, half a second in all.
        engine.Frame(1 / 60.0);
        const Vector3 player = race().PlayerBike->transform().position();
        const Vector3 opponent = race().OpponentBike->transform().position();
        EXPECT_EQ(cameraPose().position(), FinishFraming::Between(player, opponent).position);
        for (Vector3 bike : {player, opponent}) {
            // Viewport x and y run from 0 to 1 across the picture and z is the distance ahead of
            // the camera, so z > 0 rules out a bike behind it.
            const Vector3 seen = rig.gameCamera->WorldToViewportPoint(bike, 16.0f / 9);
            EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
                << "a bike at z " << bike.z << " is out of the picture at " << seen.x << ", " << seen.y;
        }
    }
    EXPECT_FLOAT_EQ(rig.gameCamera->fieldOfView, 45);
}

}  // namespace
