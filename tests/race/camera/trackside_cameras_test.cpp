/*
 * Runs the trackside trigger and the two look-at components in small scenes and checks them
 * through real engine frames. The fixture drives a weightless box through a trigger zone, then
 * reads the shot camera's active state and the debug log. The look-at tests place a looker and
 * something to look at, step the engine and compare the resulting direction with one worked out
 * from the positions. In each test the Engine comes before the objects, and results are read only
 * after Frame has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "race/camera/cinematic_cam.h"
#include "race/camera/cinematic_look_at.h"
#include "race/camera/race_stage.h"
#include "race/camera/rear_look_at.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr double kFrame = 1.0 / 50.0;  // one physics step per frame

// A floating box driven along +z through a trigger zone at z = 20, 4 m deep.
class TracksideZone : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the engine is already up when the two references
    // below call GameObject::Create.
    Engine engine;
    GameObject& shotCamera = GameObject::Create("cinematicCamera");
    GameObject& zone = GameObject::Create("cinematicCam");
    cinematicCam* trigger = nullptr;

    // The zone covers z = 18 to 22. A rider's box is 2 m long and reaches 1 m either way, so the
    // two overlap while its centre is between z = 17 and 23. The closing frame lets the components
    // run once before a test looks at them.
    void SetUp() override {
        Log::Clear();
        shotCamera.AddComponent<Camera>().depth = 1;
        zone.transform().SetPosition({0, 1, 20});
        auto& box = zone.AddComponent<BoxCollider>();
        box.size = {16, 6, 4};
        box.isTrigger = true;
        trigger = &zone.AddComponent<cinematicCam>();
        trigger->cinematicCamera = &shotCamera;
        engine.Frame(kFrame);
    }

    GameObject& Rider(const char* tag) {
        auto& go = GameObject::Create("Bike");
        go.tag = tag;
        go.transform().SetPosition({3, 1, 0});
        auto& body = go.AddComponent<Rigidbody>();
        body.useGravity = false;
        go.AddComponent<BoxCollider>().size = {0.5f, 1, 2};
        body.SetVelocity({0, 0, 10});
        return go;
    }

    // Runs frames until the box's z passes `z`.
    void RunTo(GameObject& bike, float z) {
        // At 10 m/s a frame moves the box 0.2 m, so z = 25 takes about 125 frames. The limit of
        // 500 ends the loop if the box gets stuck, and the expectations then fail instead of the
        // test hanging.
        for (int i = 0; i < 500 && bike.transform().position().z < z; ++i) engine.Frame(kFrame);
    }
};

TEST_F(TracksideZone, CameraIsOnOnlyWhileThePlayersBikeIsInside) {
    EXPECT_FALSE(shotCamera.activeSelf()) << "off from the start";
    GameObject& bike = Rider(cinematicCam::kPlayerTag);
    RunTo(bike, 17);
    EXPECT_FALSE(shotCamera.activeSelf());
    RunTo(bike, 20);
    EXPECT_TRUE(shotCamera.activeSelf());
    EXPECT_EQ(Camera::Current(), shotCamera.GetComponent<Camera>());
    EXPECT_TRUE(Log::Contains("insidecol"));
    RunTo(bike, 25);
    EXPECT_FALSE(shotCamera.activeSelf());
    EXPECT_TRUE(Log::Contains("out"));
}

TEST_F(TracksideZone, OtherCollidersAreLoggedButSwitchNothing) {
    GameObject& opponent = Rider("Untagged");
    RunTo(opponent, 20);
    // The log line proves that the trigger noticed this box, so the camera staying off comes from
    // the tag and not from a missed contact.
    auto lines = Log::Drain().debug;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "insidecol"), lines.end());
    EXPECT_FALSE(shotCamera.activeSelf());
    RunTo(opponent, 25);
    lines = Log::Drain().debug;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "out"), lines.end());
    EXPECT_FALSE(shotCamera.activeSelf());
}

TEST(Cinematiclookat, FacesTheRaceCamerasBikeEveryFrame) {
    Engine engine;
    RaceStage stage;
    stage.AddRaceCamera();
    stage.playerBike.transform().SetPosition({3, 1, 50});
    auto& looker = GameObject::Create("Looker");
    looker.transform().SetPosition({-6, 4, 40});
    looker.AddComponent<Cinematiclookat>();
    engine.Frame(kFrame);
    const Vector3 toBike = (Vector3(3, 1, 50) - Vector3(-6, 4, 40)).normalized();
    EXPECT_LT(Vector3::Distance(looker.transform().forward(), toBike), 1e-4f);
    // The looker stays where it is and only the bike moves, so a direction worked out once at the
    // start would fail here.
    stage.playerBike.transform().SetPosition({3, 1, 80});
    engine.Frame(kFrame);
    EXPECT_LT(Vector3::Distance(looker.transform().forward(),
                                (Vector3(3, 1, 80) - Vector3(-6, 4, 40)).normalized()),
              1e-4f);
}

TEST(Cinematiclookat, WithoutARaceItHoldsStill) {
    Engine engine;
    auto& looker = GameObject::Create("Looker");
    // Starting from a turned pose matters: a component that reset the rotation when it found no
    // race would show up as 0 instead of 45.
    looker.transform().SetEulerAngles({0, 45, 0});
    looker.AddComponent<Cinematiclookat>();
    engine.Frame(kFrame);
    EXPECT_NEAR(looker.transform().eulerAngles().y, 45, 1e-3f);
}

TEST(RearLookAt, LooksAlongItsOffsetFromTheTargetInTheParentsFrame) {
    Engine engine;
    auto& bike = GameObject::Create("Bike");
    bike.transform().SetEulerAngles({0, 90, 0});
    auto& target = GameObject::Create("target", &bike.transform());
    target.transform().SetLocalPosition({0, 1, 2});
    auto& mirror = GameObject::Create("mirror", &bike.transform());
    mirror.transform().SetLocalPosition({0, 1, 0});
    auto& look = mirror.AddComponent<RearLookAt>();
    look.target = &target.transform();
    look.position = {0, 0.5f, 0};
    engine.Frame(kFrame);
    // This comes to (0, 0.5, -2) before normalizing: backwards and slightly up. The parent is
    // turned by 90 degrees so that a direction worked out in world space would not match.
    const Vector3 expected = (Vector3(0, 1, 0) - Vector3(0, 1, 2) + Vector3(0, 0.5f, 0)).normalized();
    EXPECT_LT(Vector3::Distance(mirror.transform().localRotation() * Vector3::forward(), expected), 1e-5f);
}

}  // namespace
