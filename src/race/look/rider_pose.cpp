/*
 * Turns the animator's speed, steering and grounded parameters into spine and head rotations each
 * frame, overwriting the previous pose.
 */
#include "race/look/rider_pose.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"

namespace redline {

void RiderPose::Update() {
    auto* animator = gameObject().GetComponent<Animator>();
    if (!animator || !animator->isActiveAndEnabled() || !spine) return;
    float speed = animator->GetFloat("speed");
    float right = Mathf::Clamp(animator->GetFloat("right"), -1, 1);
    // An animator without this parameter counts as grounded.
    bool grounded = !animator->HasParameter("grounded") || animator->GetBool("grounded");
    // The size of the speed counts, not its sign: 90 or -90 gives halfway, 40 degrees, and the
    // head then turns back by 32.
    float lean = Mathf::Lerp(uprightLean, tuckLean, std::fabs(speed) / tuckSpeed);
    if (!grounded) lean = uprightLean * 0.6f;
    spine->SetLocalRotation(Quaternion::Euler(lean, 0, -right * 15));
    if (head) head->SetLocalRotation(Quaternion::Euler(-lean * 0.8f, 0, 0));  // eyes stay on the road
}

}  // namespace redline
