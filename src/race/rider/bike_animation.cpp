/*
 * Passes the bike's state to the rider's animator and pins the figure's limbs to the bike. Awake
 * finds the components, Update derives the three animator parameters, and OnAnimatorIK sets the
 * limb goals, using the signed speed that Update stored.
 */
#include "race/rider/bike_animation.h"

#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "race/bike_control.h"

namespace redline {

namespace {

void PinGoal(Animator& animator, AvatarIKGoal goal, const Transform& marker) {
    animator.SetIKPosition(goal, marker.position());
    animator.SetIKRotation(goal, marker.rotation());
}

}  // namespace

void BikeAnimation::Awake() {
    player = &transform();
    // Looked up once, so myBike has to be set before Awake; without a BikeControl, Update sends
    // nothing.
    BikeScript = myBike ? myBike->gameObject().GetComponent<BikeControl>() : nullptr;
    animator = player->gameObject().GetComponent<Animator>();
}

bool BikeAnimation::AnimatorRuns() const {
    return animator && animator->enabled();
}

void BikeAnimation::Update() {
    if (!AnimatorRuns() || !BikeScript) return;
    const BikeControl& bike = *BikeScript;
    const float decay = kDecayRate * Time::deltaTime();

    // `grounded` here is still the held value from the frame before. Above the speed limit
    // steering is copied straight; otherwise it fades, from 1 to 0 in 0.1 s.
    if (bike.speed > kSteerSpeed && grounded)
        steer = bike.steer;
    else
        steer = Mathf::MoveTowards(steer, 0, decay);

    // Holds for 0.2 s, so a short hop never reaches the animator.
    if (bike.grounded) {
        grounded = true;
        groundedTime = kGroundedHold;
    } else {
        groundedTime = Mathf::MoveTowards(groundedTime, 0, decay);
        if (groundedTime == 0) grounded = false;
    }

    // The bike's speed is negated only in gear 0 with Backward set: 12 becomes -12.
    speed = bike.currentGear == 0 && bike.Backward ? -bike.speed : bike.speed;

    animator->SetFloat("speed", speed);
    animator->SetFloat("right", steer);
    animator->SetBool("grounded", grounded);
}

void BikeAnimation::OnAnimatorIK(int layer) {
    if (!AnimatorRuns()) return;
    Animator& a = *animator;
    if (!ikActive) {
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
        return;
    }
    for (AvatarIKGoal goal :
         {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        // Full weight lets the goals override the animated limbs.
        a.SetIKPositionWeight(goal, 1);
        a.SetIKRotationWeight(goal, 1);
    }
    if (IKPoints.leftHand) PinGoal(a, AvatarIKGoal::LeftHand, *IKPoints.leftHand);
    // Rolling backwards only the left hand stays pinned; the animation owns the rest of the figure.
    if (speed <= -1) return;
    if (IKPoints.rightHand) PinGoal(a, AvatarIKGoal::RightHand, *IKPoints.rightHand);
    if (IKPoints.rightFoot) PinGoal(a, AvatarIKGoal::RightFoot, *IKPoints.rightFoot);
    // Below this speed the left foot stays where the animation put it: on the ground.
    const float bikeSpeed = BikeScript ? BikeScript->speed : 0.0f;
    // Without a bike the speed counts as 0, so the left foot is not pinned.
    if (IKPoints.leftFoot && bikeSpeed > kLeftFootSpeed)
        PinGoal(a, AvatarIKGoal::LeftFoot, *IKPoints.leftFoot);
}

std::string BikeAnimation::describeLabel() const {
    return BikeScript ? BikeScript->describeLabel() : std::string();
}

void BikeAnimation::Describe(nlohmann::json& fields) const {
    fields["speed"] = speed;
    fields["steer"] = steer;
    fields["grounded"] = grounded;
    fields["groundedTime"] = groundedTime;
    fields["ikActive"] = ikActive;
}

}  // namespace redline
