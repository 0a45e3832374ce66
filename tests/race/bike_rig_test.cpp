/*
 * Checks what a bike sets up by its first step after being copied into the scene: gear state,
 * power tank, lane, handlebar rest pose, wheel colliders and tail light. Each test authors values
 * on a BikeTemplate, copies it with Place and runs at least one fixed step before reading results.
 * Authoring comes before Place because the bike under test is a copy; a per-race value such as
 * eveningTrack goes on the copy itself, ahead of its first step. The last test takes away one axle
 * node and expects the bike to switch itself off.
 */
#include <gtest/gtest.h>

#include "bike_test_scene.h"
#include "frontend/garage/bike_selection.h"

using namespace redline;
using namespace redline::testing;

namespace {

class BikeRigTest : public BikeSceneTest {};

TEST_F(BikeRigTest, GearBoxStartsInNeutralOnlyWithManualGears) {
    BikeTemplate manual("Manual", {.automaticGear = false});
    BikeTemplate automatic("Auto", {.isAIBike = true, .automaticGear = true});
    BikeControl& m = Place(manual, kPlayerLane, 0);
    BikeControl& a = Place(automatic, kOpponentLane, 0);
    Steps(1);
    EXPECT_TRUE(m.NeutralGear);
    EXPECT_FALSE(a.NeutralGear);
    // Both gear numbers are 0, so currentGear alone cannot tell the two bikes apart; NeutralGear
    // carries the difference.
    EXPECT_EQ(m.currentGear, 0);
    EXPECT_EQ(a.currentGear, 0);
}

TEST_F(BikeRigTest, StartTakesTheLaneEmptiesTheTankAndCapturesTheHandlebar) {
    BikeTemplate t("Bike");
    // A tank far from empty, so that keeping the authored 55 could not pass for the two small
    // refills expected below.
    t.setting().powerShift = 55;
    t.setting().bikeSetting.bikeSteer->SetLocalRotation(Quaternion::Euler(0, 0, 12));
    BikeControl& bike = Place(t, kPlayerLane, 7);
    Steps(1);
    EXPECT_NEAR(bike.powerShift, 2 * Time::fixedDeltaTime(), 1e-6f)
        << "emptied at start, then refilled by one step's two wheel passes";
    EXPECT_FLOAT_EQ(bike.MyXPos, kPlayerLane);
    EXPECT_TRUE(bike.bikeBody);
    EXPECT_EQ(bike.bikeBody.get(), bike.gameObject().GetComponent<Rigidbody>());
    EXPECT_LT(Quaternion::Angle(bike.SteerRotation, Quaternion::Euler(0, 0, 12)), 0.01f);
}

TEST_F(BikeRigTest, WheelCollidersAreNamedAfterTheirNodesAndLieOnTheCentreLine) {
    // Both axle nodes sit 0.25 m to the side, which makes the colliders' x of 0 a real correction
    // and not just the authored value.
    BikeTemplate t("Bike", {.wheelSideOffset = 0.25f});
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Steps(1);
    Transform* front = bike.transform().Find("wheelFrontWheelCollider");
    Transform* back = bike.transform().Find("wheelBackWheelCollider");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(bike.wheels[0].collider.get(), front->gameObject().GetComponent<WheelCollider>());
    EXPECT_EQ(bike.wheels[1].collider.get(), back->gameObject().GetComponent<WheelCollider>());
    for (Transform* mount : {front, back}) {
        EXPECT_FLOAT_EQ(mount->localPosition().x, 0) << mount->gameObject().name;
        // The wheel node has no offset of its own under its axle, so the axle's -0.55 is also the
        // wheel's height in the bike's space.
        EXPECT_NEAR(mount->localPosition().y, -0.55f, 1e-4f) << "at the wheel node's height";
    }
    EXPECT_NEAR(front->localPosition().z, kWheelBase / 2, 1e-4f);
    EXPECT_NEAR(back->localPosition().z, -kWheelBase / 2, 1e-4f);

    EXPECT_FALSE(bike.wheels[0].drive);
    EXPECT_TRUE(bike.wheels[1].drive) << "only the rear wheel is driven";
    EXPECT_FLOAT_EQ(bike.wheels[0].maxSteer, bike.bikeSetting.maxSteerAngle);
    EXPECT_FLOAT_EQ(bike.wheels[1].maxSteer, 0) << "only the front wheel steers";
    EXPECT_EQ(bike.wheels[0].wheel.get(), bike.bikeWheels.wheels.wheelFront.get());
    EXPECT_EQ(bike.wheels[1].axle.get(), bike.bikeWheels.wheels.AxleBack.get());
    EXPECT_NEAR(bike.wheels[1].startPos.x, 0.25f, 1e-5f) << "the axle's own start position is kept";
}

TEST_F(BikeRigTest, CollidersTakeTheRecordsSettingsAndKeepTheirOwnExtremumValues) {
    BikeTemplate t("Bike");
    BikeSetting& s = t.setting().bikeSetting;
    s.springs = 42000;
    s.dampers = 3100;
    s.stiffness = 1.5f;
    t.setting().bikeWheels.setting = WheelSetting{0.32f, 800, 0.15f};
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Steps(1);

    // An untouched collider supplies the expected values for the fields the rig must leave alone:
    // targetPosition and both extremumValue entries.
    const WheelCollider fresh;
    for (int i = 0; i < 2; ++i) {
        const WheelCollider& c = *bike.wheels[i].collider;
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(c.suspensionDistance, 0.15f);
        EXPECT_FLOAT_EQ(c.suspensionSpring.spring, 42000);
        EXPECT_FLOAT_EQ(c.suspensionSpring.damper, 3100);
        EXPECT_FLOAT_EQ(c.suspensionSpring.targetPosition, fresh.suspensionSpring.targetPosition);
        EXPECT_FLOAT_EQ(c.radius, 0.32f);
        EXPECT_FLOAT_EQ(c.mass, 800);
        EXPECT_FLOAT_EQ(c.forwardFriction.extremumSlip, 0.4f);
        EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteSlip, 0.8f);
        EXPECT_FLOAT_EQ(c.forwardFriction.asymptoteValue, 0.5f);
        EXPECT_FLOAT_EQ(c.forwardFriction.extremumValue, fresh.forwardFriction.extremumValue);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.extremumSlip, 0.2f);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteSlip, 0.5f);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.asymptoteValue, 0.75f);
        EXPECT_FLOAT_EQ(c.sidewaysFriction.extremumValue, fresh.sidewaysFriction.extremumValue);
    }
    EXPECT_FLOAT_EQ(bike.wheels[0].collider->forwardFriction.stiffness, 1.5f);
    // The rear tyre's grip is rewritten every step from the slip factor.
    EXPECT_FLOAT_EQ(bike.wheels[1].collider->forwardFriction.stiffness, 1.5f / bike.slip);
}

TEST_F(BikeRigTest, TailLightIsLitOnlyOnEveningTracks) {
    for (bool evening : {false, true}) {
        BikeTemplate t("Bike");
        GameObject& tail = GameObject::Create("BacklightsObj", &t.root->transform());
        t.setting().BacklightsObj = &tail;
        BikeControl& bike = Place(t, kPlayerLane, 0);
        // Set between Place and the first step, because the light is switched from this flag by
        // the time that step ends.
        bike.eveningTrack = evening;  // as the race set-up hands it over
        Steps(1);
        EXPECT_EQ(bike.BacklightsObj->activeSelf(), evening);
    }
}

TEST_F(BikeRigTest, TemplateWithoutItsWheelNodesIsReportedAndStaysStill) {
    BikeTemplate t("Broken");
    // Only the rear axle is cleared; the front nodes stay valid, so the check on the front
    // collider below shows that no half-built rig is left behind.
    t.setting().bikeWheels.wheels.AxleBack = nullptr;
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Steps(3);
    EXPECT_TRUE(Log::Contains("BikeControl on \"Broken\" lacks bikeWheels.wheels.AxleBack"));
    EXPECT_FALSE(bike.enabled());
    EXPECT_EQ(bike.transform().Find("wheelFrontWheelCollider"), nullptr);
}

}  // namespace
