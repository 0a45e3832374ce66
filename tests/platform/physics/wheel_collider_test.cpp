// Scenario tests of the wheel model: a bike-like body on two wheel colliders on a flat track,
// driven through real engine frames (1/60 s frames, 0.02 s fixed steps).

#include <gtest/gtest.h>

#include <cmath>

#include "physics_rig.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr float kG = 9.81f;

// Travel at rest: spring relaxed at D·(1 − τ), compressed by the wheel's share of the weight.
float RestTravel(const BikeBuild& s, float target) {
    return s.travel * (1 - target) - s.mass * kG / 2 / s.spring;
}

float Degrees(Vector3 a, Vector3 b) {
    return std::acos(std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// Rolls the bike up to about `speed` m/s on its rear wheel, then cuts the drive.
void RollUpTo(Engine& e, const BikeRig& bike, float speed) {
    bike.rear->motorTorque = 500;
    for (int i = 0; i < 900 && bike.body->velocity().z < speed; ++i) e.Frame(1.0 / 60);
    bike.rear->motorTorque = 0;
}

TEST(WheelCollider, SettlesAtRestHeightAndHoldsWithBrakes) {
    Engine e;
    MakeTrack();
    BikeBuild build;
    BikeRig bike = MakeBike(build);
    e.Advance(3.0);

    float travel = RestTravel(build, bike.rear->suspensionSpring.targetPosition);
    float restY = travel + build.radius - build.mountHeight;
    EXPECT_NEAR(bike.root->transform().position().y, restY, 0.002f);
    EXPECT_NEAR(bike.rear->suspensionTravel(), travel, 0.002f);
    EXPECT_LT(Degrees(bike.root->transform().up(), Vector3::up()), 0.2f);
    for (WheelCollider* w : {bike.front, bike.rear}) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(hit.force, build.mass * kG / 2, build.mass * kG * 0.01f);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->gameObject().tag, "street");
    }
    Vector3 wheelPos;
    Quaternion wheelRot;
    bike.rear->GetWorldPose(wheelPos, wheelRot);
    EXPECT_NEAR(wheelPos.y, build.radius, 0.002f);

    // Held by the brakes, it does not creep.
    bike.front->brakeTorque = bike.rear->brakeTorque = 3000;
    Vector3 before = bike.root->transform().position();
    e.Advance(5.0);
    EXPECT_LT(Vector3::Distance(bike.root->transform().position(), before), 1e-3f);
    EXPECT_LT(bike.body->velocity().magnitude(), 1e-3f);
    EXPECT_EQ(bike.rear->rpm(), 0.0f);
}

TEST(WheelCollider, TargetPositionMovesTheRestHeight) {
    Engine e;
    MakeTrack();
    BikeBuild build;
    BikeRig bike = MakeBike(build);
    for (WheelCollider* w : {bike.front, bike.rear}) w->suspensionSpring.targetPosition = 0;
    e.Advance(3.0);
    EXPECT_NEAR(bike.rear->suspensionTravel(), RestTravel(build, 0), 0.002f);
}

// Constant torque on the rear wheel: the bike accelerates straight along +z; the rate matches
// Newton's law with the inertia of both wheels, and the rear wheel's rpm follows the ground speed.
TEST(WheelCollider, MotorTorqueAcceleratesAlongZWithRpmFollowingSpeed) {
    Engine e;
    MakeTrack();
    BikeBuild build;
    BikeRig bike = MakeBike(build);
    bike.body->constraints = RigidbodyConstraints::FreezeRotationZ;
    e.Advance(1.0);
    // N·m: little enough for the rear tyre to grip (the heavy wheels take much of it).
    const float torque = 400;
    bike.rear->motorTorque = torque;

    std::vector<float> speeds;
    for (int second = 0; second < 4; ++second) {
        e.Advance(1.0);
        speeds.push_back(bike.body->velocity().z);
    }
    for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_GT(speeds[i], speeds[i - 1] + 0.5f);
    float inertia = 0.5f * build.wheelMass * build.radius * build.radius;
    float expected = torque / build.radius / (build.mass + 2 * inertia / (build.radius * build.radius));
    EXPECT_NEAR((speeds[3] - speeds[1]) / 2, expected, expected * 0.1f);

    Vector3 p = bike.root->transform().position();
    EXPECT_NEAR(p.x, build.position.x, 0.01f);
    EXPECT_LT(Degrees(bike.root->transform().forward(), Vector3::forward()), 3.0f);
    auto rollingRpm = [&] { return bike.body->velocity().z / build.radius * 60 / (2 * Mathf::PI); };
    // Under drive the rear tyre turns a little faster than the ground and the front one (spun up by
    // its own tyre) a little slower, both within the curves' grip.
    EXPECT_GT(bike.rear->rpm(), rollingRpm());
    EXPECT_LT(bike.rear->rpm(), rollingRpm() * 1.3f);
    EXPECT_LT(bike.front->rpm(), rollingRpm());
    EXPECT_GT(bike.front->rpm(), rollingRpm() * 0.8f);
    WheelHit hit;
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.0f) << "a driven wheel turns faster than the ground";
    EXPECT_GT(hit.forwardSlip, -0.4f) << "and grips below the extremum";
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f);
    ASSERT_TRUE(bike.front->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);

    // Coasting, both wheels come to roll with the ground (slowly: they weigh 1000 kg each).
    bike.rear->motorTorque = 0;
    e.Advance(3.0);
    EXPECT_NEAR(bike.rear->rpm(), rollingRpm(), rollingRpm() * 0.01f);
    EXPECT_NEAR(bike.front->rpm(), rollingRpm(), rollingRpm() * 0.01f);
}

TEST(WheelCollider, BrakeTorqueStopsTheBike) {
    Engine e;
    MakeTrack();
    BikeRig bike = MakeBike();
    bike.body->constraints = RigidbodyConstraints::FreezeRotationZ;
    e.Advance(1.0);
    RollUpTo(e, bike, 10);
    float v0 = bike.body->velocity().z;
    ASSERT_GT(v0, 9.5f);
    float z0 = bike.root->transform().position().z;
    bike.front->brakeTorque = bike.rear->brakeTorque = 8000;
    e.Advance(4.0);
    EXPECT_LT(bike.body->velocity().magnitude(), 0.01f);
    EXPECT_EQ(bike.rear->rpm(), 0.0f);
    // Locked wheels slide at the asymptote's grip (0.5); the stop takes v²/(2·0.5·g) or a little less.
    float distance = bike.root->transform().position().z - z0;
    float locked = v0 * v0 / (2 * 0.5f * kG);
    EXPECT_LT(distance, locked * 1.05f);
    EXPECT_GT(distance, locked * 0.6f);
}

TEST(WheelCollider, DragOfOneHundredStopsARollingBike) {
    Engine e;
    MakeTrack();
    BikeRig bike = MakeBike();
    e.Advance(1.0);
    RollUpTo(e, bike, 10);
    bike.body->drag = 100;
    e.Advance(0.5);
    // Down to a crawl: what is left is the heavy wheels' spin handed back through the tyres.
    EXPECT_LT(bike.body->velocity().magnitude(), 0.1f);
    EXPECT_NEAR(bike.root->transform().position().y, 0.065f, 0.005f) << "it still rides on its wheels";
}

TEST(WheelCollider, SidewaysPushGivesSidewaysSlip) {
    Engine e;
    MakeTrack();
    BikeRig bike = MakeBike();
    bike.body->constraints = RigidbodyConstraints::FreezeRotationZ;
    e.Advance(1.0);
    RollUpTo(e, bike, 10);
    e.Advance(0.2);
    WheelHit hit;
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f) << "rolling straight";

    Vector3 v = bike.body->velocity();
    bike.body->SetVelocity(v + Vector3::right() * 4);  // knocked to the right at about 10 m/s
    e.Frame(0.02);                                     // exactly one fixed step
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_GT(hit.sidewaysSlip, 0.25f);
    EXPECT_LT(hit.sidewaysSlip, std::atan2(4.0f, v.z) + 0.01f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1, 1e-3f);
    // The tyres take the slide out again (the bike may have turned a little).
    e.Advance(1.0);
    ASSERT_TRUE(bike.rear->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f);
    EXPECT_LT(std::fabs(Vector3::Dot(bike.body->velocity(), bike.root->transform().right())), 0.1f);

    // Shoved sideways while nearly at rest: a real slide, slip of order one.
    bike.front->brakeTorque = bike.rear->brakeTorque = 8000;
    e.Advance(4.0);
    bike.body->SetVelocity(Vector3::left() * 3);
    e.Frame(0.02);
    ASSERT_TRUE(bike.front->GetGroundHit(hit));
    EXPECT_LT(hit.sidewaysSlip, -0.6f);
}

TEST(WheelCollider, DisabledWheelsLetTheBodyDown) {
    Engine e;
    MakeTrack();
    BikeRig bike = MakeBike();
    e.Advance(2.0);
    float riding = bike.root->transform().position().y;
    bike.front->SetEnabled(false);
    bike.rear->SetEnabled(false);
    EXPECT_FALSE(bike.rear->isGrounded());
    e.Advance(2.0);
    // The chassis box (bottom 0.2 m above the origin) now rests on the track.
    EXPECT_NEAR(bike.root->transform().position().y, -0.2f, 0.05f);
    bike.front->SetEnabled(true);
    bike.rear->SetEnabled(true);
    e.Advance(2.0);
    EXPECT_NEAR(bike.root->transform().position().y, riding, 0.005f);
}

// Two runs of the same scene give the same numbers, bit for bit.
TEST(WheelCollider, SameInputsGiveSameResults) {
    auto run = [] {
        Engine e;
        MakeTrack();
        BikeRig bike = MakeBike();
        e.Advance(1.0);
        bike.rear->motorTorque = 900;
        bike.front->steerAngle = 2;
        e.Advance(3.0);
        Vector3 p = bike.root->transform().position();
        return std::vector<float>{p.x, p.y, p.z, bike.rear->rpm(), bike.body->velocity().z};
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
