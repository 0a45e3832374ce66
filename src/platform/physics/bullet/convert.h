#pragma once
// Private to the physics layer's .cpp files (it includes Bullet): conversions between the scene's
// value types and Bullet's. Both use the same component layout and quaternion convention.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/math.h"

namespace redline::detail {

[[nodiscard]] inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
[[nodiscard]] inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
[[nodiscard]] inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
[[nodiscard]] inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
[[nodiscard]] inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace redline::detail
