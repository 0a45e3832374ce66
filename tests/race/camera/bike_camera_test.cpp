/*
 * Drives a BikeCamera through real engine frames and checks its viewpoints, chase pose, field of
 * view, line of sight, input hooks and keys. The fixture keeps the bike's own hooks off, so speed
 * and pose are exactly what a test writes. Begin adds the viewpoints, then the camera and its
 * target, and runs one frame so that the camera starts with all of them in place. Key tests go
 * through Press, while the hook and sight tests call the camera directly. The tests outside the
 * fixture build their own engine, for short view lists and for scene loading.
 */
#include "race/camera/bike_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "race/bike_control.h"
#include "race/props/police_lights.h"

using namespace redline;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Taps a key once: down for one frame, up for the next. The release lets a later Press of the same
// key count as a new one. A call therefore costs two frames, which matters to tests that watch
// smoothing.
void Press(Engine& engine, Key key) {
    engine.input().Queue(key, true);
    engine.Frame(kFrame);
    engine.input().Queue(key, false);
    engine.Frame(kFrame);
}

// A chase camera on a bike whose own hooks are off, so the test sets its state.
class ChaseCamera : public ::testing::Test {
  protected:
    // Declared first because members are built in this order, and the objects below are created in
    // the running engine.
    Engine engine;
    GameObject& bikeObject = GameObject::Create("Bike");
    BikeControl& bike = bikeObject.AddComponent<BikeControl>();
    GameObject& cameraObject = GameObject::Create("BikeCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    BikeCamera* chase = nullptr;

    // Runs before the frame in Begin, so the bike's hooks are already off when that frame comes.
    void SetUp() override { bike.SetEnabled(false); }

    // Viewpoints named "view0".."viewN-1" on the bike's record, then the camera, then its start.
    void Begin(int views) {
        for (int i = 0; i < views; ++i) {
            auto& view = GameObject::Create("view" + std::to_string(i), &bikeObject.transform());
            view.transform().SetLocalPosition({float(i), 2, -3});
            bike.bikeSetting.cameraSwitchView.emplace_back(&view.transform());
        }
        chase = &cameraObject.AddComponent<BikeCamera>();
        // The target must be set before the frame below, since the camera's start takes the bike
        // and its view list from it.
        chase->target = &bikeObject.transform();
        engine.Frame(kFrame);
    }

    [[nodiscard]] std::vector<std::string> ViewNames(const std::vector<Ref<Transform>>& views) const {
        std::vector<std::string> names;
        names.reserve(views.size());
        for (const auto& v : views) names.push_back(v->gameObject().name);
        return names;
    }
};

TEST_F(ChaseCamera, StartSharesTheBikesViewsWithoutTheFirstAndThird) {
    Begin(5);
    EXPECT_EQ(chase->bikeScript.get(), &bike);
    using Names = std::vector<std::string>;
    // Of view0 to view4, view0 and view2 go, which leaves three entries.
    EXPECT_EQ(ViewNames(chase->cameraSwitchView), (Names{"view1", "view3", "view4"}));
    EXPECT_EQ(ViewNames(bike.bikeSetting.cameraSwitchView), (Names{"view1", "view3", "view4"}))
        << "the bike's own list shrinks too";
}

TEST_F(ChaseCamera, KeyCCyclesThroughChaseAndEveryView) {
    Begin(5);  // three views after start
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Press(engine, Key::C);
        seen.push_back(chase->Switch);
    }
    // Switch 0 is the chase view and 1 to 3 pick list entries, so the fourth press wraps to 0 and
    // the fifth begins again at 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(ChaseCamera, FieldOfViewWidensWithSpeedBetweenSixtyAndNinety) {
    Begin(0);
    struct Case {
        float speed, fov;
    };
    // The angle grows by 1 degree per 10 units of speed and is clamped at both ends: 150 gives 60
    // + 15 = 75, 300 reaches 90, and 500 stays there. One frame per case is enough, as this value
    // is not smoothed.
    for (const Case& c : {Case{0, 60}, Case{-40, 60}, Case{150, 75}, Case{300, 90}, Case{500, 90}}) {
        bike.speed = c.speed;
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.fov) << "speed " << c.speed;
    }
}

TEST_F(ChaseCamera, ChaseSettlesBehindTheBikeAtItsHeading) {
    Begin(0);
    bikeObject.transform().SetPositionAndRotation({3, 0, 20}, Quaternion::Euler(0, 90, 0));
    // Three seconds is ten times the 0.3 s smoothing time, long enough for the heading to settle
    // within the tolerance.
    engine.Advance(3, kFrame);
    // The difference is wrapped so that headings a full turn apart compare as equal.
    EXPECT_NEAR(Mathf::WrapAngle(cameraObject.transform().eulerAngles().y - 90), 0, 0.05f);
    EXPECT_NEAR(cameraObject.transform().eulerAngles().x, 20, 1e-3f);
    const Vector3 back = -(Quaternion::Euler(20, 90, 0) * Vector3::forward());
    // The pivot is 1 m above the bike's origin. At a pitch of 20 degrees the 5 m arm splits into
    // about 4.70 m level and 1.71 m of height.
    const Vector3 expected = Vector3(3, 1, 20) + back * 5;
    EXPECT_NEAR(Vector3::Distance(cameraObject.transform().position(), expected), 0, 0.01f);
}

TEST_F(ChaseCamera, HeadingIsSmoothedNotSnapped) {
    Begin(0);
    bikeObject.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    engine.Frame(kFrame);
    const float firstStep = cameraObject.transform().eulerAngles().y;
    EXPECT_GT(firstStep, 0.1f);
    EXPECT_LT(firstStep, 10) << "a 0.3 s smoothing moves only a little in one frame";
    // The smoothing speed is kept in yVelocity between frames; it is positive here because the
    // heading is turning from 0 up towards 90.
    EXPECT_GT(chase->yVelocity, 0);
}

TEST_F(ChaseCamera, WallsBlockTheViewOnlyOnTheMaskedLayers) {
    Begin(0);
    auto& wall = GameObject::Create("Wall");
    wall.layer = 8;
    wall.transform().SetPosition({0, 1, -3});  // between the pivot (0, 1, 0) and the chase point
    wall.AddComponent<BoxCollider>().size = {10, 10, 0.5f};
    engine.Frame(kFrame);  // the wall joins the world

    const Vector3 pivot{0, 1, 0};
    EXPECT_FLOAT_EQ(chase->LineOfSightDistance(pivot, Vector3::back()), 5) << "empty mask: through walls";
    chase->lineOfSightMask = 1 << 8;
    // The wall is 0.5 m thick and centred at z -3, so its near face is at -2.75, which is 2.75 m
    // from the pivot. Mask bit 8 matches the wall's layer; bit 9 below does not, and the full 5 m
    // comes back.
    EXPECT_NEAR(chase->LineOfSightDistance(pivot, Vector3::back()), 2.75f, 1e-3f);
    chase->lineOfSightMask = 1 << 9;
    EXPECT_FLOAT_EQ(chase->LineOfSightDistance(pivot, Vector3::back()), 5);
}

TEST_F(ChaseCamera, FixedViewTakesThePositionAndTurnsTowardsTheRotation) {
    Begin(3);  // one view left: view1
    Ref<Transform> view = chase->cameraSwitchView.at(0);
    // Turned far from the chase heading, so that the rotation still has a clear way to go after
    // the two frames of Press.
    view->SetRotation(Quaternion::Euler(0, 120, 0));
    Press(engine, Key::C);
    EXPECT_EQ(chase->Switch, 1);
    EXPECT_EQ(cameraObject.transform().position(), view->position());
    const float partway = Quaternion::Angle(cameraObject.transform().rotation(), view->rotation());
    EXPECT_GT(partway, 1) << "not there yet after two frames";
    engine.Advance(3, kFrame);
    EXPECT_LT(Quaternion::Angle(cameraObject.transform().rotation(), view->rotation()), 0.1f);
}

TEST_F(ChaseCamera, InputHooksDriveTheTargetBike) {
    Begin(0);
    // No frame is needed after these calls: the hooks write straight to the bike's fields.
    chase->BikeAccelForward(0.7f);
    chase->BikeHandBrake(true);
    chase->BikeShift(true);
    EXPECT_FLOAT_EQ(bike.accelFwd, 0.7f);
    EXPECT_TRUE(bike.brake);
    EXPECT_TRUE(bike.shift);
    chase->BikeHandBrake(false);
    chase->BikeShift(false);
    EXPECT_FALSE(bike.brake);
    EXPECT_FALSE(bike.shift);
}

TEST_F(ChaseCamera, PoliceLightToggleAlternatesOnAndOff) {
    Begin(0);
    chase->PoliceLightSwitch();
    EXPECT_EQ(chase->PLValue, 0) << "no police lights on this bike: nothing changes";

    // Added after the camera has started, so the toggle has to work with lights that were not
    // there at start.
    auto& lights = GameObject::Create("PoliceLights", &bikeObject.transform()).AddComponent<PoliceLights>();
    std::vector<bool> states;
    for (int i = 0; i < 3; ++i) {
        Press(engine, Key::E);
        states.push_back(lights.activeLight);
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    // Three presses are an odd number, so the toggle ends in its on state.
    EXPECT_EQ(chase->PLValue, 1);
}

TEST(ChaseCameraStart, ShortListsLoseWhatIsThere) {
    // Lists too short to hold both removed entries must not break the start: with two views only
    // the first goes and one stays, and with one or none the list ends up empty.
    for (int views : {0, 1, 2}) {
        Engine fresh;
        auto& b = GameObject::Create("Bike");
        auto& control = b.AddComponent<BikeControl>();
        control.SetEnabled(false);
        for (int i = 0; i < views; ++i)
            control.bikeSetting.cameraSwitchView.emplace_back(
                &GameObject::Create("v", &b.transform()).transform());
        auto& c = GameObject::Create("BikeCamera").AddComponent<BikeCamera>();
        c.target = &b.transform();
        fresh.Frame(kFrame);
        EXPECT_EQ(c.cameraSwitchView.size(), views == 2 ? 1u : 0u) << views << " views";
    }
}

TEST(ChaseCameraKeys, GLoadsTheMenuAndRReloadsTheScene) {
    Engine engine;
    int trackBuilds = 0;
    engine.scenes().Register("Menu", 1, [](Scene&) {});
    engine.scenes().Register("Track", 2, [&](Scene&) {
        ++trackBuilds;
        auto& bike = GameObject::Create("Bike");
        bike.AddComponent<BikeControl>().SetEnabled(false);
        auto& cam = GameObject::Create("BikeCamera").AddComponent<BikeCamera>();
        cam.target = &bike.transform();
    });
    ASSERT_TRUE(engine.Boot("Track"));
    // Lets the camera start before the first key arrives.
    engine.Frame(kFrame);
    Press(engine, Key::R);
    // Boot built the track once and R built it again. The G press below is then handled by the
    // camera of the rebuilt scene.
    EXPECT_EQ(trackBuilds, 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Track");
    Press(engine, Key::G);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

}  // namespace
