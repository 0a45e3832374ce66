/*
 * Copies the world pose of up to four markers onto the Animator's hand and foot goals at full
 * weight, reading them again at each IK pass so the limbs follow the moving bike.
 */
#include "support/demo/demo_rider_grip.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"

namespace redline {

void DemoRiderGrip::OnAnimatorIK(int) {
    auto* animator = gameObject().GetComponent<Animator>();
    if (!animator) return;
    const std::pair<AvatarIKGoal, Transform*> goals[] = {{AvatarIKGoal::RightHand, rightHand.get()},
                                                         {AvatarIKGoal::LeftHand, leftHand.get()},
                                                         {AvatarIKGoal::RightFoot, rightFoot.get()},
                                                         {AvatarIKGoal::LeftFoot, leftFoot.get()}};
    for (auto [goal, marker] : goals) {
        // An unset marker leaves its goal untouched, and the other limbs are still placed.
        if (!marker) continue;
        animator->SetIKPositionWeight(goal, 1);
        animator->SetIKRotationWeight(goal, 1);
        animator->SetIKPosition(goal, marker->position());
        animator->SetIKRotation(goal, marker->rotation());
    }
}

}  // namespace redline
