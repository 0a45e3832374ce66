/*
 * Places the middle joint by the law of cosines, then turns both bones with FromToRotation. The
 * upper bone has to turn first: the lower bone's turn is computed from the positions that result.
 */
#include "platform/animation/two_bone_ik.h"

#include <cmath>

namespace redline {

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Quaternion::identity();
    // Opposite directions have a zero cross product, so the formula below would normalize a zero
    // quaternion; a half turn about a perpendicular axis replaces it.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return Quaternion::AngleAxis(180, axis.normalized());
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing halves the angle: at 90 degrees c has length 1 and w is 1, giving sin 45 and cos
    // 45.
    return Quaternion(c.x, c.y, c.z, 1 + d).normalized();
}

void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, Vector3 target) {
    Vector3 a = upper.position(), b = lower.position(), c = end.position();
    float lenAB = (b - a).magnitude(), lenBC = (c - b).magnitude();
    if (lenAB < 1e-5f || lenBC < 1e-5f) return;
    Vector3 toTarget = target - a;
    // Bones of 3 and 2 limit the distance to just inside 1..5, so the triangle exists and dist
    // stays above zero.
    float dist = Mathf::Clamp(toTarget.magnitude(), std::fabs(lenAB - lenBC) + 1e-4f, lenAB + lenBC - 1e-4f);
    Vector3 dir = toTarget.normalized();
    if (dir.sqrMagnitude() < 0.5f) return;
    // Bend direction: where the middle joint sits now, off the line to the target.
    Vector3 bend = (b - a) - dir * Vector3::Dot(b - a, dir);
    if (bend.sqrMagnitude() < 1e-8f) bend = Vector3::Cross(dir, Vector3::right());
    if (bend.sqrMagnitude() < 1e-8f) bend = Vector3::Cross(dir, Vector3::forward());
    bend = bend.normalized();
    float cosA = Mathf::Clamp((lenAB * lenAB + dist * dist - lenBC * lenBC) / (2 * lenAB * dist), -1, 1);
    float sinA = std::sqrt(1 - cosA * cosA);
    Vector3 joint = a + dir * (cosA * lenAB) + bend * (sinA * lenAB);

    upper.SetRotation(FromToRotation(b - a, joint - a) * upper.rotation());
    Vector3 newB = lower.position(), newC = end.position();
    Vector3 reach = a + dir * dist;
    lower.SetRotation(FromToRotation(newC - newB, reach - newB) * lower.rotation());
}

}  // namespace redline
