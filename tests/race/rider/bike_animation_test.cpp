/*
 * Checks how BikeAnimation turns a bike's state into animator parameters and pins the rider's
 * hands and feet to markers on the bike. The fixture disables the bike's own hooks, builds the
 * rider while inactive and wakes it once its fields are set. A test then writes bike fields such
 * as speed, steer or grounded, runs a frame, and reads the result from the animator. The state
 * carries over between frames, since steering decays and the grounded flag drops with a delay, so
 * the order of the frames matters.
 */
#include "race/rider/bike_animation.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "race/bike_control.h"

using namespace redline;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr AvatarIKGoal kAllGoals[] = {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand,
                                      AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot};

// A rider on a bike whose own hooks are off, so the test sets the bike's state; four IK markers on
// the bike at distinct poses.
class Rider : public ::testing::Test {
  protected:
    Engine engine;
    GameObject& bikeObject = GameObject::Create("Bike");
    BikeControl& bike = bikeObject.AddComponent<BikeControl>();
    GameObject& riderObject = GameObject::Create("Rider", &bikeObject.transform());
    Animator* animator = nullptr;
    BikeAnimation* rider = nullptr;

    void SetUp() override {
        bike.SetEnabled(false);
        riderObject.SetActive(false);  // fields first, then creation
        animator = &riderObject.AddComponent<Animator>();
        rider = &riderObject.AddComponent<BikeAnimation>();
        rider->myBike = &bikeObject.transform();
        rider->ikActive = true;
        // Positions and yaws differ from marker to marker, so a goal sent to the wrong limb fails
        // in GoalAt.
        rider->IKPoints.rightHand = &Marker("rightGrip", {0.3f, 1.0f, 0.6f}, 10);
        rider->IKPoints.leftHand = &Marker("leftGrip", {-0.3f, 1.0f, 0.6f}, 20);
        rider->IKPoints.rightFoot = &Marker("rightPeg", {0.2f, 0.3f, -0.1f}, 30);
        rider->IKPoints.leftFoot = &Marker("leftPeg", {-0.2f, 0.3f, -0.1f}, 40);
        riderObject.SetActive(true);
    }

    // The pose is local to the bike, so the marker's world pose moves along when the bike does.
    Transform& Marker(const char* name, Vector3 position, float yaw) {
        auto& node = GameObject::Create(name, &bikeObject.transform());
        node.transform().SetLocalPosition(position);
        node.transform().SetLocalEulerAngles({0, yaw, 0});
        return node.transform();
    }

    void SetAllWeights(float w) {
        for (AvatarIKGoal g : kAllGoals) {
            animator->SetIKPositionWeight(g, w);
            animator->SetIKRotationWeight(g, w);
        }
    }

    [[nodiscard]] bool GoalAt(AvatarIKGoal goal, const Transform& marker) const {
        // Positions are copied and must match exactly, while rotations are compared as an angle in
        // degrees to allow for rounding.
        return animator->GetIKPosition(goal) == marker.position() &&
               Quaternion::Angle(animator->GetIKRotation(goal), marker.rotation()) < 1e-3f;
    }
};

TEST_F(Rider, CreationFindsRiderBikeAndAnimator) {
    EXPECT_EQ(rider->player.get(), &riderObject.transform());
    EXPECT_EQ(rider->BikeScript.get(), &bike);
    EXPECT_EQ(rider->animator.get(), animator);
}

TEST_F(Rider, SteeringFollowsTheBikeOnlyAboveFiftyWhileGrounded) {
    bike.steer = 0.8f;
    bike.speed = 51;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(animator->GetFloat("right"), 0.8f);

    // 50 itself is already outside the range in which steering is followed, which pins the
    // comparison as strictly above.
    bike.speed = 50;
    engine.Frame(kFrame);
    // One frame takes off 10 / 60, about 0.167, so 0.8 falls to about 0.633.
    EXPECT_NEAR(animator->GetFloat("right"), 0.8f - 10 * kFrame, 1e-5f)
        << "decays towards 0 at 10 per second";
    // 0.2 s of decay could take off 2, far more than the 0.633 left, so this also shows that the
    // value stops at 0 without going negative.
    engine.Advance(0.2, kFrame);
    EXPECT_FLOAT_EQ(animator->GetFloat("right"), 0);
}

TEST_F(Rider, ShortHopsKeepTheRiderGrounded) {
    engine.Frame(kFrame);  // on the road
    bike.grounded = false;
    engine.Frame(kFrame);
    EXPECT_TRUE(animator->GetBool("grounded")) << "one frame off the ground";
    // Contact has now been missing for about 0.117 s, still within the 0.2 s of grace.
    engine.Advance(0.1, kFrame);
    EXPECT_TRUE(animator->GetBool("grounded"));
    // The total without contact reaches about 0.237 s, past the grace time.
    engine.Advance(0.12, kFrame);
    EXPECT_FALSE(animator->GetBool("grounded")) << "0.2 s without contact";

    bike.grounded = true;
    engine.Frame(kFrame);
    EXPECT_TRUE(animator->GetBool("grounded"));
    // A single frame of contact refills the counter, so the next hop starts with the full grace
    // time.
    EXPECT_FLOAT_EQ(rider->groundedTime, 2);
}

TEST_F(Rider, AirborneRiderStopsLeaningEvenAtSpeed) {
    bike.steer = 1;
    bike.speed = 120;
    engine.Frame(kFrame);
    bike.grounded = false;
    // About 0.05 s of this lies past the grace time and takes roughly 0.5 off the lean of 1. The
    // value is therefore still above 0, and the next frame has something left to lower.
    engine.Advance(0.25, kFrame);  // the rider's grounded state drops
    const float before = animator->GetFloat("right");
    engine.Frame(kFrame);
    EXPECT_LT(animator->GetFloat("right"), before);
}

TEST_F(Rider, SpeedIsNegativeOnlyRollingBackInGearZero) {
    struct Case {
        int gear;
        bool backward;
        float sent;
    };
    bike.speed = 12;
    // The sign flips when gear 0 and Backward hold together; the other two cases drop one
    // condition each and must stay positive.
    for (const Case& c : {Case{0, true, -12}, Case{0, false, 12}, Case{1, true, 12}}) {
        bike.currentGear = c.gear;
        bike.Backward = c.backward;
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(animator->GetFloat("speed"), c.sent)
            << "gear " << c.gear << " backward " << c.backward;
    }
}

TEST_F(Rider, DisabledAnimatorReceivesNothing) {
    animator->SetEnabled(false);
    bike.speed = 70;
    engine.Frame(kFrame);
    EXPECT_FALSE(animator->HasParameter("speed"));
    // The rider's own copy of the speed stays 0 too, so the update stops before reading the bike
    // and not merely before writing to the animator.
    EXPECT_FLOAT_EQ(rider->speed, 0);
}

TEST_F(Rider, IKPinsHandsAndFeetToTheBikesMarkers) {
    // Above 30, so that the left foot is pinned along with the other three limbs.
    bike.speed = 40;
    engine.Frame(kFrame);
    for (AvatarIKGoal g : kAllGoals) {
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(g), 1);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(g), 1);
    }
    EXPECT_TRUE(GoalAt(AvatarIKGoal::RightHand, *rider->IKPoints.rightHand));
    EXPECT_TRUE(GoalAt(AvatarIKGoal::LeftHand, *rider->IKPoints.leftHand));
    EXPECT_TRUE(GoalAt(AvatarIKGoal::RightFoot, *rider->IKPoints.rightFoot));
    EXPECT_TRUE(GoalAt(AvatarIKGoal::LeftFoot, *rider->IKPoints.leftFoot));

    bikeObject.transform().Translate({0, 0, 5}, Space::World);
    engine.Frame(kFrame);
    EXPECT_TRUE(GoalAt(AvatarIKGoal::RightHand, *rider->IKPoints.rightHand))
        << "goals follow the moving bike";
}

TEST_F(Rider, LeftFootStaysUnpinnedUpToThirty) {
    bike.speed = 30;
    engine.Frame(kFrame);
    // No marker lies at the origin, so a zero position means the goal was never set.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), Vector3::zero());
    EXPECT_TRUE(GoalAt(AvatarIKGoal::RightFoot, *rider->IKPoints.rightFoot));
}

TEST_F(Rider, RollingBackwardsOnlyTheLeftHandIsPinned) {
    bike.speed = 5;
    bike.currentGear = 0;
    bike.Backward = true;  // signed speed -5
    engine.Frame(kFrame);
    EXPECT_TRUE(GoalAt(AvatarIKGoal::LeftHand, *rider->IKPoints.leftHand));
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3::zero());
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightFoot), Vector3::zero());
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1) << "weights are still set";
}

TEST_F(Rider, WithIKOffOnlyTheRightHandWeightsAreCleared) {
    rider->ikActive = false;
    // 0.5 is neither of the values the rider writes in these tests, 0 and 1, so weights it left
    // alone can be told from weights it set.
    SetAllWeights(0.5f);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
    for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(g), 0.5f);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(g), 0.5f);
    }
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3::zero()) << "no goal moved";
}

TEST_F(Rider, MissingMarkersAreSkipped) {
    rider->IKPoints.rightHand = nullptr;
    rider->IKPoints.leftFoot = nullptr;
    // At this speed the left foot would be pinned, so its missing marker is reached as well as the
    // right hand's.
    bike.speed = 60;
    engine.Frame(kFrame);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3::zero());
    EXPECT_TRUE(GoalAt(AvatarIKGoal::LeftHand, *rider->IKPoints.leftHand));
}

}  // namespace
