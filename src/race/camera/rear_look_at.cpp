#include "race/camera/rear_look_at.h"

#include "platform/engine/transform.h"

namespace redline {

void RearLookAt::Update() {
    if (!target) return;
    const Vector3 look = transform().localPosition() - target->localPosition() + position;
    // A zero direction has no rotation; keep the last one.
    if (look.sqrMagnitude() > 1e-12f) transform().SetLocalRotation(Quaternion::LookRotation(look));
}

}  // namespace redline
