#pragma once
// Bends a two-bone chain (upper, lower, end) so that the end reaches a target, keeping the bend
// in the plane the chain is bent in now. Targets out of reach stretch the chain straight at them.

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace redline {

// The rotation that turns direction `from` onto direction `to`.
[[nodiscard]] Quaternion FromToRotation(Vector3 from, Vector3 to);

void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, Vector3 target);

}  // namespace redline
