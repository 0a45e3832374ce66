/*
 * Checks what a physics step makes of a bike's inputs and state: lane keeping, braking, the rev
 * limiter, burnout, drive torque, steering, suspension and nitro. A test places a bike on the road
 * or in the air, sets inputs such as accelFwd, brake or steer, advances a counted number of steps
 * and reads the bike, its wheel colliders and its rigidbody. A step lasts 0.02 s, so 50 make a
 * second. StepsAt is given m/s while the bike's own speed is in display units, so 10 m/s reads as
 * 27.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bike_test_scene.h"
#include "platform/physics/physics.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr float kDisplay = 2.7f;  // display units per m/s

class BikeStepTest : public BikeSceneTest {
  protected:
    void SetUp() override {
        BikeSceneTest::SetUp();
        DormantRace().SelBike = 2;  // keeps the first-race shift help out of these tests
    }
    // m/s that the bike reads as exactly this display speed or just below it.
    static float AtMostDisplaySpeed(float display) {
        // Dividing and multiplying back can round to just above the target, which would cross a
        // strict limit. The loop therefore moves down one representable float at a time until the
        // product no longer exceeds it.
        float v = display / kDisplay;
        while (v * kDisplay > display) v = std::nextafter(v, 0.0f);
        return v;
    }
};

TEST_F(BikeStepTest, PushedSidewaysTheBikeIsBackInItsLaneAtTheNextStep) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    // Lets the bike settle on its suspension first, so that the push is the only disturbance.
    Seconds(1);
    Vector3 p = bike.transform().position();
    bike.transform().SetPosition({p.x + 0.4f, p.y, p.z});
    Steps(1);
    EXPECT_NEAR(bike.transform().position().x, kPlayerLane, 1e-3f);
}

TEST_F(BikeStepTest, ClosedThrottleHoldsBothWheelsAndTheBikeStaysPut) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(1);
    // Measured after the settling second, so only creep over the next 3 s counts against the 1 cm
    // tolerance.
    const float z = bike.transform().position().z;
    Seconds(3);
    EXPECT_FLOAT_EQ(bike.wheels[0].collider->brakeTorque, 3000);
    EXPECT_FLOAT_EQ(bike.wheels[1].collider->brakeTorque, 3000);
    EXPECT_NEAR(bike.transform().position().z, z, 0.01f);
    EXPECT_TRUE(bike.grounded);
    EXPECT_NEAR(bike.slip, 1, 0.02f) << "the rear tyre has relaxed to its authored grip";
    for (const Ref<Light>& light : bike.bikeLights.brakeLights) EXPECT_NEAR(light->intensity, 8, 0.01f);
}

TEST_F(BikeStepTest, RevvingInNeutralHitsTheLimiterWithoutMoving) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(0.5f);
    const float z = bike.transform().position().z;
    // Full throttle demands 14000 rpm: every step past the cut-in throws the engine back to 5000.
    bike.accelFwd = 1;
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        highest = std::max(highest, bike.motorRPM);
    }
    // 5200 is the limiter's cut-in; a step that would end above it leaves the engine at 5000.
    EXPECT_LE(highest, 5200);
    EXPECT_FLOAT_EQ(bike.motorRPM, 5000);
    EXPECT_NEAR(bike.transform().position().z, z, 0.01f) << "no drive torque in neutral";
    EXPECT_FLOAT_EQ(bike.wheels[1].collider->motorTorque, 0);

    // Just over the cut-in (5320 rpm demanded) the engine climbs back and is cut again and again.
    bike.accelFwd = 0.38f;
    int cuts = 0;
    float last = bike.motorRPM;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        EXPECT_LE(bike.motorRPM, 5200);
        // Counts only a drop from above 5000 to exactly 5000, so an engine resting at 5000 adds
        // nothing. The first comparison uses the rpm left by the full-throttle run.
        cuts += bike.motorRPM == 5000 && last > 5000;
        last = bike.motorRPM;
    }
    EXPECT_GE(cuts, 3);
}

TEST_F(BikeStepTest, AtRestInGearZeroTheThrottleTurnsIntoBrakingOnBothWheels) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(0.5f);
    // Half throttle forwards comes out as accel -0.5: in gear zero at rest it is taken as a
    // request to brake, and no engine speed is demanded.
    bike.accelFwd = 0.5f;
    Steps(1);
    EXPECT_TRUE(bike.Backward);
    EXPECT_FLOAT_EQ(bike.accel, -0.5f);
    EXPECT_FLOAT_EQ(bike.wheels[0].collider->brakeTorque, bike.bikeSetting.brakePower);
    EXPECT_FLOAT_EQ(bike.wheels[1].collider->brakeTorque, bike.bikeSetting.brakePower);
    EXPECT_FLOAT_EQ(bike.wantedRPM, 0);
    // The throttle input is unchanged, so the gear alone turns braking back into drive.
    bike.ShiftUp();  // neutral to first gear
    Steps(1);
    EXPECT_FALSE(bike.Backward);
    EXPECT_FLOAT_EQ(bike.accel, 0.5f);
}

TEST_F(BikeStepTest, BurnoutHoldsTheRearWheelLoosensTheTyreAndRocksTheCentreOfMass) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(0.5f);
    bike.ShiftUp();
    // Brake and full throttle together in first gear make the burnout.
    bike.brake = true;
    bike.accelFwd = 1;
    // The start values lie outside the ±0.25 swing on the opposite sides, so the first sample
    // replaces both.
    float lowest = 1, highest = -1, slipBefore = bike.slip;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowest = std::min(lowest, bike.bikeSetting.shiftCentre.z);
        highest = std::max(highest, bike.bikeSetting.shiftCentre.z);
    }
    const WheelCollider& rear = *bike.wheels[1].collider;
    EXPECT_FLOAT_EQ(rear.brakeTorque, bike.bikeSetting.brakePower);
    EXPECT_GT(bike.slip, slipBefore + 0.5f) << "climbing towards slipBrake";
    EXPECT_LT(bike.slip, bike.bikeSetting.slipBrake);
    // Grip is divided by slip: at a slip of 2 the tyre keeps half its stiffness, in both
    // directions.
    EXPECT_FLOAT_EQ(rear.forwardFriction.stiffness, bike.bikeSetting.stiffness / bike.slip);
    EXPECT_FLOAT_EQ(rear.sidewaysFriction.stiffness, bike.bikeSetting.stiffness / bike.slip);
    EXPECT_GE(lowest, -0.25f);
    EXPECT_LE(highest, 0.25f);
    // Together with the bounds above, this shows a real swing to both sides and not a centre that
    // merely stays within limits.
    EXPECT_LT(lowest, -0.15f);
    EXPECT_GT(highest, 0.15f);
    // Sampled at throttle × idle against the first-gear ratio: 6300 rpm, so the limiter works.
    EXPECT_GE(bike.motorRPM, 5000);
    EXPECT_LE(bike.motorRPM, 5200);
    EXPECT_FLOAT_EQ(rear.motorTorque, 0);

    const float rocked = bike.bikeSetting.shiftCentre.z;
    bike.brake = false;
    Steps(10);
    EXPECT_FLOAT_EQ(bike.bikeSetting.shiftCentre.z, rocked) << "only the burnout rewrites the centre";
}

TEST_F(BikeStepTest, AutomaticBikeTakesFirstGearOnlyFromAStandstill) {
    BikeTemplate t("Opponent", {.isAIBike = true, .automaticGear = true});
    BikeControl& standing = Place(t, kOpponentLane, 0);
    // Placed 1.5 m aside and 30 m ahead, so the two bikes do not touch.
    BikeControl& rolling = Place(t, kOpponentLane + 1.5f, 30);
    Seconds(0.5f);
    standing.accelFwd = 1;
    rolling.accelFwd = 1;
    // Reads as 5.001, just over the limit of 5 below which gear 0 changes to first.
    rolling.bikeBody->SetVelocity({0, 0, 5.001f / kDisplay});
    Steps(1);
    EXPECT_EQ(standing.currentGear, 1);
    EXPECT_EQ(rolling.currentGear, 0) << "at speed 5 or more gear 0 stays";
}

TEST_F(BikeStepTest, DriveTorqueBuildsUpStepByStepAndIsCutOverTheSpeedLimit) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(0.5f);
    bike.ShiftUp();
    race->RaceStarted = true;
    // Recomputes one step's share of the torque from the bike's present state: engine torque times
    // first-gear ratio times the efficiency at this rpm. The band is clamped to 0..21 to stay
    // inside the table at extreme engine speeds.
    const auto torqueNow = [&] {
        const int band = std::clamp(static_cast<int>(bike.motorRPM / bike.efficiencyTableStep), 0, 21);
        return bike.curTorque * bike.bikeSetting.gears[1] * bike.efficiencyTable[band];
    };
    Steps(1);
    const WheelCollider& rear = *bike.wheels[1].collider;
    const float first = rear.motorTorque;
    // Nothing has built up before the first driven step, so it shows the bare share.
    EXPECT_FLOAT_EQ(first, torqueNow());
    Steps(1);
    // Nine tenths of the previous torque carry over: a steady share of 100 would give 100, then
    // 190.
    EXPECT_NEAR(rear.motorTorque, torqueNow() + 0.9f * first, 1e-2f);

    bike.bikeSetting.LimitForwardSpeed = 20;
    // The bike reads 25 against the limit of 20; besides losing its drive the rear wheel is
    // braked.
    StepsAt(bike, 25 / kDisplay, 1);
    EXPECT_FLOAT_EQ(rear.motorTorque, 0);
    EXPECT_FLOAT_EQ(rear.brakeTorque, 2000);
}

TEST_F(BikeStepTest, OverRevvingUpToFourthGearCostsTwoPercentPerStep) {
    BikeTemplate t("Player");
    struct Case {
        int gear;
        float overShiftPoint;  // rpm, before this step's smoothing
        float velocityFactor;
    };
    // The rows bracket both conditions: gears 1 and 4 pay at 1000 rpm over and gear 5 does not,
    // while 500 over is free even in gear 2.
    for (const Case& c : {Case{1, 1000, 0.98f}, Case{4, 1000, 0.98f}, Case{5, 1000, 1}, Case{2, 500, 1}}) {
        // In the air no tyre force acts on the speed, so any loss comes from the over-rev rule.
        BikeControl& bike = PlaceInTheAir(t, kPlayerLane, 0);
        Steps(1);
        bike.NeutralGear = false;
        // Set directly, which avoids the shift delay and the grade of a real press.
        bike.currentGear = c.gear;
        // At rest in the air the wheel turns no more: the engine only decays by 5 %.
        bike.motorRPM = (bike.bikeSetting.shiftUpRPM + c.overShiftPoint) / 0.95f;
        // A single step at 2 % turns 10 into 9.8.
        bike.bikeBody->SetVelocity({0, 0, 10});
        Steps(1);
        EXPECT_NEAR(bike.bikeBody->velocity().z, 10 * c.velocityFactor, 1e-3f) << "gear " << c.gear;
        GameObject::Destroy(bike.gameObject());
        // Runs a step after the destroy before the next row's bike is placed at the same spot.
        Steps(1);
    }
}

TEST_F(BikeStepTest, SteeringWeakensWithSpeedAndTurnsTheHandlebar) {
    BikeTemplate t("Player");
    BikeControl& bike = PlaceInTheAir(t, kPlayerLane, 0);
    Steps(1);
    bike.steer = 1;
    StepsAt(bike, 30 / kDisplay, 1);
    EXPECT_NEAR(bike.wheels[0].collider->steerAngle, 30, 1e-3f);
    EXPECT_FLOAT_EQ(bike.wheels[1].collider->steerAngle, 0);
    // Twice the display speed halves the steering angle, from 30 to 15 degrees.
    StepsAt(bike, 60 / kDisplay, 1);
    EXPECT_NEAR(bike.wheels[0].collider->steerAngle, 15, 1e-3f);
    // The yaw is multiplied on the right of SteerRotation, so the handlebar turns about its own
    // tilted axis and not the bike's vertical.
    const Quaternion expected =
        bike.SteerRotation * Quaternion::Euler(0, bike.wheels[0].collider->steerAngle, 0);
    EXPECT_LT(Quaternion::Angle(bike.bikeSetting.bikeSteer->localRotation(), expected), 0.01f);
}

TEST_F(BikeStepTest, AirborneBikeIsPulledDownOncePerWheelWithBothSuspensionsExtended) {
    BikeTemplate t("Player");
    BikeControl& bike = PlaceInTheAir(t, kPlayerLane, 0);
    // The velocity change is taken over the third step alone, after the start-up steps.
    Steps(2);
    const float before = bike.bikeBody->velocity().y;
    Steps(1);
    const float mass = bike.bikeBody->mass;
    // Each wheel without contact adds a downward force of 10000. With a mass of 200 the pair gives
    // 20000 / 200 = 100 m/s², or 2 m/s per step on top of gravity.
    const float expected = (Physics::gravity().y - 2 * 10000 / mass) * Time::fixedDeltaTime();
    EXPECT_NEAR(bike.bikeBody->velocity().y - before, expected, 0.02f);
    EXPECT_FALSE(bike.grounded);
    EXPECT_EQ(bike.bikeBody->centerOfMass, Vector3(0, 0.2f, 0));
    EXPECT_FLOAT_EQ(bike.bikeBody->angularDrag, 1);
    for (const WheelComponent& w : bike.wheels)
        EXPECT_NEAR(w.axle->localPosition().y, w.startPos.y - bike.bikeWheels.setting.Distance, 1e-5f);
}

TEST_F(BikeStepTest, DuringAWheelieTheFrontWheelCountsAsLifted) {
    BikeTemplate t("Player");
    BikeControl& bike = Place(t, kPlayerLane, 0);
    Seconds(1);
    // Contact is confirmed first, so the extended front axle below can only come from the Wheelie
    // value.
    ASSERT_TRUE(bike.wheels[0].collider->isGrounded());
    bike.Wheelie = 20;
    Steps(1);
    const WheelComponent& front = bike.wheels[0];
    EXPECT_NEAR(front.axle->localPosition().y, front.startPos.y - bike.bikeWheels.setting.Distance, 1e-5f);
    EXPECT_TRUE(bike.grounded) << "the rear wheel, processed last, still touches";
    // Angular drag is 10 with ground contact, against 1 for the airborne bike in the test above.
    EXPECT_FLOAT_EQ(bike.bikeBody->angularDrag, 10);
    EXPECT_LT(bike.Wheelie, 20) << "without nitro the wheelie decays every step";
}

// Starts each nitro test with a placed bike and a started race, since nothing burns before the
// start. The 10 m/s used below reads as 27, well over the display speed of 10 that burning must
// exceed.
class NitroTest : public BikeStepTest {
  protected:
    void SetUp() override {
        BikeStepTest::SetUp();
        bike = &Place(player, kPlayerLane, 0);
        Steps(1);
        race->RaceStarted = true;
    }
    BikeTemplate player{"Player"};
    BikeControl* bike = nullptr;
};

TEST_F(NitroTest, DisarmedTankBurnsOnlyOnceRefilledPastTwenty) {
    // Below 20 and not yet armed, so the held button has no effect and the tank gains 2 per
    // second: 15 + 2 × 2 = 19.
    bike->powerShift = 15;
    bike->shift = true;
    StepsAt(*bike, 10, 100);  // 2 s: refills to 19
    EXPECT_FALSE(bike->shifmotor);
    EXPECT_FALSE(bike->shifting);
    EXPECT_NEAR(bike->powerShift, 19, 0.05f);
    EXPECT_FLOAT_EQ(bike->curTorque, bike->bikeSetting.bikePower);
    // Another 0.6 s of refilling alone would reach 20.2. The tank passes 20 after about 0.5 s,
    // arms and starts burning, which is why it ends below 20.
    StepsAt(*bike, 10, 30);
    EXPECT_TRUE(bike->shifting);
    EXPECT_LT(bike->powerShift, 20);
}

TEST_F(NitroTest, FullTankBurnsFortyPerSecondThenDisarmsAndRefillsAtTwo) {
    bike->powerShift = 100;
    // One pass without the button arms the full tank, so burning can begin with the next step.
    StepsAt(*bike, 10, 1);
    EXPECT_TRUE(bike->shifmotor) << "armed by a pass with more than 20 in the tank";
    bike->shift = true;
    StepsAt(*bike, 10, 50);
    EXPECT_TRUE(bike->shifting);
    // Fifty steps at 0.8 each take 40 from the full tank.
    EXPECT_NEAR(bike->powerShift, 60, 0.05f);
    EXPECT_FLOAT_EQ(bike->curTorque, bike->bikeSetting.shiftPower);
    EXPECT_TRUE(bike->bikeSounds.nitro->isPlaying());
    EXPECT_GT(bike->bikeSounds.nitro->volume(), 0.99f);
    EXPECT_GT(bike->bikeParticles.shiftParticle1->emissionRate, 49);
    EXPECT_GT(bike->bikeParticles.shiftParticle2->emissionRate, 49);
    EXPECT_TRUE(Log::Contains("Shift Te Motor"));

    // 2.52 s with the button held: the tank ran dry, the next pass disarmed it and the one after
    // began the refill.
    StepsAt(*bike, 10, 76);
    EXPECT_FALSE(bike->shifmotor);
    // 60 left at 0.8 per step last 75 steps; a single refill step adds only 0.04, hence the
    // tolerance.
    EXPECT_LT(bike->powerShift, 0.05f);
    EXPECT_FLOAT_EQ(bike->curTorque, bike->bikeSetting.bikePower);
    StepsAt(*bike, 10, 50);  // button still held, but disarmed: refill
    EXPECT_FALSE(bike->shifting);
    EXPECT_NEAR(bike->powerShift, 2, 0.05f);
    EXPECT_LT(bike->bikeParticles.shiftParticle1->emissionRate, 0.01f);
    EXPECT_FALSE(bike->bikeSounds.nitro->isPlaying()) << "faded to 0 and stopped";
}

TEST_F(NitroTest, NothingBurnsAtDisplaySpeedTenOrBeforeTheStart) {
    bike->powerShift = 100;
    bike->shift = true;
    // The speed limit is strict: reading 10 or a hair less burns nothing, so the tank stays at
    // exactly 100.
    StepsAt(*bike, AtMostDisplaySpeed(10), 20);
    ASSERT_LE(bike->speed, 10);
    EXPECT_FALSE(bike->shifting);
    EXPECT_FLOAT_EQ(bike->powerShift, 100);
    // The speed is now high enough, so only the missing start holds the nitro back.
    race->RaceStarted = false;
    StepsAt(*bike, 10, 20);
    EXPECT_FALSE(bike->shifting);
    race->RaceStarted = true;
    StepsAt(*bike, 10, 1);
    EXPECT_TRUE(bike->shifting);
}

TEST_F(NitroTest, BurningLiftsTheFrontFasterAtLowSpeed) {
    bike->powerShift = 100;
    bike->shift = true;
    StepsAt(*bike, 10, 2);
    ASSERT_TRUE(bike->shifting);
    // Reset before each measured step, so the value read is that step's increase alone.
    bike->Wheelie = 0;
    StepsAt(*bike, 10, 1);
    const float slow = bike->Wheelie;
    // 10 m/s reads as 27, so the lift is 0.6 / (27 / 50), about 1.11 per step.
    EXPECT_NEAR(slow, 30 * 0.02f / (10 * kDisplay / 50), 1e-4f);
    bike->Wheelie = 0;
    StepsAt(*bike, 20, 1);
    EXPECT_NEAR(bike->Wheelie, slow / 2, 1e-4f) << "twice the speed, half the lift";
    bike->Wheelie = 100;
    StepsAt(*bike, 20, 1);
    // 100 is cut to 40 and the step's 0.56 is added afterwards, so the result ends slightly above
    // the maximum.
    EXPECT_NEAR(bike->Wheelie, 40 + slow / 2, 1e-3f) << "clamped to maxWheelie before the increase";
}

}  // namespace
