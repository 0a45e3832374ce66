// Bodies through real frames: drag, freezes, centre of mass, forces.

#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics_rig.h"
#include "platform/engine/engine.h"

using namespace redline;
using namespace redline::testing;

namespace {

// The length of one fixed step in seconds: a frame of this length runs exactly one, which lets the
// tests predict values step by step.
constexpr float kStep = 0.02f;

// A 2 kg box floating without gravity.
Rigidbody& FloatingBox(Vector3 at = {0, 5, 0}) {
    auto& go = GameObject::Create("Box");
    go.transform().SetPosition(at);
    auto& body = go.AddComponent<Rigidbody>();
    body.mass = 2;
    body.useGravity = false;
    // Without angular drag a spin changes only through what a test applies.
    body.angularDrag = 0;
    go.AddComponent<BoxCollider>().size = {1, 0.5f, 2};
    return body;
}

TEST(Rigidbody, DragDividesTheVelocityEveryStep) {
    Engine e;
    Rigidbody& body = FloatingBox();
    body.drag = 100;
    body.SetVelocity({0, 0, 12});
    e.Frame(kStep);
    // The divisor is 1 + 100 * 0.02 = 3, so 12 m/s becomes 4 and then 1.33. Multiplying by 1 -
    // drag * step would give a factor of -1 and throw the body backwards.
    EXPECT_NEAR(body.velocity().z, 12 / (1 + 100 * kStep), 1e-4f);
    e.Frame(kStep);
    EXPECT_NEAR(body.velocity().z, 12 / std::pow(1 + 100 * kStep, 2.0f), 1e-4f);
}

TEST(Rigidbody, DragBringsAFallToItsTerminalSpeed) {
    Engine e;
    Rigidbody& body = FloatingBox({0, 1000, 0});
    body.useGravity = true;
    body.drag = 2;
    e.Advance(10.0);
    // At the terminal speed a step's gain from gravity equals its loss to drag, which gives g /
    // drag = 4.905 m/s. This holds exactly only if gravity is added before the division; the other
    // order would settle at about 5.10, outside the tolerance.
    EXPECT_NEAR(body.velocity().y, -9.81f / 2, 0.01f);
}

TEST(Rigidbody, FreezesHoldTheirAxes) {
    Engine e;
    Rigidbody& body = FloatingBox();
    body.constraints = RigidbodyConstraints::FreezeRotationZ | RigidbodyConstraints::FreezePositionX;
    body.SetAngularVelocity({1.5f, 0.7f, 4});  // z is dropped at the next step
    // The pushes also act on the frozen axes in each step, and most strongly there. The comparison
    // with zero is exact, because a frozen component is to be removed, not merely damped.
    for (int i = 0; i < 60; ++i) {
        body.AddTorque({3, 2, 50});
        body.AddForce({40, 0, 10});
        e.Frame(kStep);
        ASSERT_EQ(body.angularVelocity().z, 0.0f) << "step " << i;
        ASSERT_EQ(body.velocity().x, 0.0f) << "step " << i;
    }
    EXPECT_FLOAT_EQ(body.transform().position().x, 0.0f);
    // The free axis gets 10 N on 2 kg for 1.2 s, which carries it about 3.6 m.
    EXPECT_GT(body.transform().position().z, 1.0f);
    EXPECT_GT(std::fabs(body.angularVelocity().x), 1.0f) << "free axes still turn";
}

TEST(Rigidbody, ForceAndImpulseModes) {
    Engine e;
    Rigidbody& body = FloatingBox();
    body.AddForce({0, 0, 10});                            // N for one step: Δv = F·h/m
    body.AddForce({0, 3, 0}, ForceMode::VelocityChange);  // m/s
    body.AddForce({4, 0, 0}, ForceMode::Impulse);         // N·s: Δv = J/m
    e.Frame(kStep);
    // Each mode has an axis to itself, so one step shows all three: 10 * 0.02 / 2 = 0.1 m/s along
    // z, 3 m/s along y whatever the mass, and 4 / 2 = 2 m/s along x.
    EXPECT_NEAR(body.velocity().z, 10 * kStep / 2, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 3, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 2, 1e-5f);
    e.Frame(kStep);
    EXPECT_NEAR(body.velocity().z, 10 * kStep / 2, 1e-5f) << "forces last one step";

    // Off the centre, a force also turns the body.
    body.AddForceAtPosition({0, 0, 10}, body.worldCenterOfMass() + Vector3{1, 0, 0}, ForceMode::Impulse);
    e.Frame(kStep);
    // The lever (1, 0, 0) crossed with the push (0, 0, 10) gives a torque of -10 about y, hence
    // the negative sign.
    EXPECT_LT(body.angularVelocity().y, -0.1f) << "a push ahead at +x turns it towards -x (left-handed)";
}

TEST(Rigidbody, MovingTheCentreOfMassLeavesTheObjectInPlace) {
    Engine e;
    Rigidbody& body = FloatingBox();
    e.Frame(kStep);
    Vector3 at = body.transform().position();
    for (int i = 0; i < 10; ++i) {
        // The z offset runs through 0 to 0.2 and starts over, so the centre keeps shifting between
        // steps. The object's own position must not follow it.
        body.centerOfMass = {0, -0.6f, 0.05f * static_cast<float>(i % 5)};
        e.Frame(kStep);
        ASSERT_LT(Vector3::Distance(body.transform().position(), at), 1e-5f) << "step " << i;
    }
    EXPECT_NEAR(body.worldCenterOfMass().y, at.y - 0.6f, 1e-5f);
    // A spin now turns the object about the new centre.
    body.centerOfMass = {0, -1, 0};
    body.SetAngularVelocity({0, 0, 1});
    e.Advance(0.5);
    EXPECT_NEAR(body.worldCenterOfMass().y, at.y - 1, 1e-3f);
    // Half a radian about a point 1 m below moves the origin by about 0.49 m, while the centre
    // itself stays where it was.
    EXPECT_GT(Vector3::Distance(body.transform().position(), at), 0.2f);
}

TEST(Rigidbody, SettingTheTransformTeleportsAndKeepsTheVelocity) {
    Engine e;
    Rigidbody& body = FloatingBox();
    body.SetVelocity({0, 0, 5});
    e.Frame(kStep);
    body.transform().SetPosition({3, 2, 1});
    e.Frame(kStep);
    EXPECT_NEAR(body.transform().position().x, 3, 1e-5f);
    // One step at the old 5 m/s is added to the new place: 1 + 5 * 0.02 = 1.1. The jump itself is
    // not turned into speed.
    EXPECT_NEAR(body.transform().position().z, 1 + 5 * kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 5, 1e-5f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushes) {
    Engine e;
    MakeTrack();
    auto& pusher = GameObject::Create("Pusher");
    pusher.transform().SetPosition({0, 0.5f, -2});
    pusher.AddComponent<Rigidbody>().isKinematic = true;
    pusher.AddComponent<BoxCollider>();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>().mass = 5;
    crate.AddComponent<BoxCollider>();
    e.Advance(0.5);
    for (int i = 0; i < 100; ++i) {
        // 0.05 m per step is 2.5 m/s. The boxes are 1 m wide and start with a gap of 1 m, so they
        // meet after about 20 steps.
        pusher.transform().SetPosition({0, 0.5f, -2 + 0.05f * static_cast<float>(i)});
        e.Frame(kStep);
    }
    EXPECT_NEAR(pusher.transform().position().z, 2.95f, 1e-4f) << "the body never moves it";
    // The pusher ends at z = 2.95, so a crate pushed ahead of it has its centre near 3.95; the
    // bound leaves slack for the contact.
    EXPECT_GT(crate.transform().position().z, 3.3f);
}

}  // namespace
