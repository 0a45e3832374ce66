/*
 * Checks small scene behaviours one at a time: spinning wheels and backdrops, a runner, a distance
 * meter, the bike switch and an editor marker. Each test builds its own Engine before any objects,
 * sets the public fields, and reads back transforms or fields. Motion tests run frames of 1/60 s
 * and compare with the rate multiplied by the time, while the switch and the marker are called
 * directly without a frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "race/bike_control.h"
#include "race/camera/bike_camera.h"
#include "race/props/bike_switch.h"
#include "race/props/distance_calculator.h"
#include "race/props/dummy_wheel.h"
#include "race/props/gizmo_object.h"
#include "race/props/rotate_around.h"
#include "race/props/track_runner.h"

using namespace redline;

namespace {

constexpr double kFrame = 1.0 / 60.0;

BikeControl& DormantBike(const char* name) {
    auto& bike = GameObject::Create(name).AddComponent<BikeControl>();
    // Disabled so that the bike's own hooks do not overwrite the speed and control fields the
    // tests set.
    bike.SetEnabled(false);
    return bike;
}

float YawOf(const Transform& t) {
    return Mathf::WrapAngle(t.eulerAngles().y);
}

TEST(DummyWheel, TurnsThirtyDegreesPerSecondPerUnitOfSpeedAboutItsOwnUp) {
    Engine engine;
    BikeControl& bike = DormantBike("Bike");
    auto& wheel = GameObject::Create("DummyWheel");
    // The tilt makes the wheel's own up differ from the world's, so a spin about the wrong axis
    // would show.
    wheel.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 0, 90));  // up points to -x
    wheel.AddComponent<DummyWheel>().BikeScript = &bike;
    bike.speed = 2;
    engine.Advance(1, kFrame);  // 60 degrees
    // Multiplying the spin on the right applies it in the wheel's own frame: 2 units of speed * 30
    // degrees * 1 s = 60 degrees.
    const Quaternion expected = Quaternion::Euler(0, 0, 90) * Quaternion::AngleAxis(60, Vector3::up());
    EXPECT_LT(Quaternion::Angle(wheel.transform().rotation(), expected), 0.05f);
    EXPECT_EQ(wheel.transform().position(), Vector3(1, 2, 3));
}

TEST(Runner, PicksUpToAboutOneUnitPerFrameAndRunsAlongZ) {
    Engine engine;
    auto& go = GameObject::Create("Runner");
    auto& runner = go.AddComponent<Runner>();
    engine.Frame(kFrame);  // start
    engine.Advance(0.5, kFrame);
    EXPECT_GT(runner.speed, 0.4f);
    EXPECT_LT(runner.speed, 0.6f);
    // Together with the first 0.5 s this is about 1.1 s of gaining 1/60 per frame, enough to pass
    // 1 if nothing stopped it.
    engine.Advance(0.6, kFrame);
    EXPECT_GE(runner.speed, 1);
    // The last gain may start just below 1, so the speed can overshoot by up to one frame's step
    // of 1/60.
    EXPECT_LT(runner.speed, 1 + 1.0f / 60 + 1e-4f) << "stops gaining once at 1";
    const float z = go.transform().position().z;
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    // Ten frames at a speed near 1 cover about 10 units; scaled by the frame time they would cover
    // about 0.17.
    EXPECT_NEAR(go.transform().position().z - z, 10 * runner.speed, 1e-3f) << "per frame, not per second";
    EXPECT_FLOAT_EQ(go.transform().position().x, 0);
}

TEST(rotateAround, TurnsAFifthOfADegreePerSecondAboutTheWorldVertical) {
    Engine engine;
    auto& go = GameObject::Create("Backdrop");
    // The pitch of 10 degrees must survive the turn, which it would not if the turn were about the
    // object's tilted up axis.
    go.transform().SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(10, 0, 0));
    go.AddComponent<rotateAround>();
    engine.Advance(10, kFrame);
    EXPECT_NEAR(YawOf(go.transform()), 2, 0.02f);
    EXPECT_NEAR(go.transform().eulerAngles().x, 10, 0.01f);
    // The object stands away from the origin, so an unchanged position shows that it turns in
    // place and does not orbit.
    EXPECT_LT(Vector3::Distance(go.transform().position(), {5, 0, 5}), 1e-4f);
}

TEST(distancecal, KeepsTheDistanceBetweenItsNodes) {
    Engine engine;
    auto& start = GameObject::Create("startpos");
    auto& end = GameObject::Create("endPos");
    // A 3-4-5 triangle from the start node at the origin gives a distance of exactly 5.
    end.transform().SetPosition({0, 3, 4});
    auto& meter = GameObject::Create("distancecal").AddComponent<distancecal>();
    meter.startpos = &start.transform();
    meter.endPos = &end.transform();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(meter.distance, 5);
    end.transform().SetPosition({0, 0, 201});
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(meter.distance, 201);
}

TEST(BikeSwitch, PointsTheChaseCameraAtTheChosenBikeAndGivesItTheControls) {
    Engine engine;
    BikeControl& first = DormantBike("Bike1");
    BikeControl& second = DormantBike("Bike2");
    auto& view = GameObject::Create("view", &second.transform());
    second.bikeSetting.cameraSwitchView.emplace_back(&view.transform());
    auto& cameraObject = GameObject::Create("MyCamera");
    auto& chase = cameraObject.AddComponent<BikeCamera>();
    chase.Switch = 2;
    auto& switcher = GameObject::Create("BikeSwitch").AddComponent<BikeSwitch>();
    switcher.Bikes = {&first.gameObject(), &second.gameObject()};
    switcher.MyCamera = &cameraObject;
    first.activeControl = true;

    // The number is a zero-based position in Bikes, so 1 picks the second bike. The camera's view
    // number, 2 until now, must go back to 0 because the view list is replaced by one with a
    // single entry.
    switcher.CurrentBikeActive(1);
    EXPECT_EQ(chase.target.get(), &second.transform());
    EXPECT_EQ(chase.Switch, 0);
    ASSERT_EQ(chase.cameraSwitchView.size(), 1u);
    EXPECT_EQ(chase.cameraSwitchView[0].get(), &view.transform());
    EXPECT_FALSE(first.activeControl);
    EXPECT_TRUE(second.activeControl);

    switcher.CurrentBikeActive(5);  // no such bike: every bike loses the controls
    EXPECT_FALSE(first.activeControl);
    EXPECT_FALSE(second.activeControl);
    EXPECT_EQ(chase.target.get(), &second.transform());
}

TEST(GizmoObject, MarksForwardWithAHalfMetreRayAndAScaledCube) {
    Engine engine;
    auto& go = GameObject::Create("Gizmo");
    // A yaw of 90 degrees turns forward from +z to +x, so the ray ends at 1 + 0.5 = 1.5. GSize of
    // 2 enlarges the cube but must leave the ray's length alone.
    go.transform().SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto& gizmo = go.AddComponent<GizmoObject>();
    gizmo.GSize = 2;
    gizmo.GColor = Color::red();
    const GizmoObject::Shape s = gizmo.shape();
    EXPECT_EQ(s.color, Color::red());
    EXPECT_LT(Vector3::Distance(s.rayTo, {1.5f, 0, 0}), 1e-5f);
    EXPECT_EQ(s.cubeSize, Vector3(4, 4, 4));
    EXPECT_EQ(s.cubeCentre, Vector3(1, 0, 0));
}

}  // namespace
