#pragma once
// The velocity state of one body as the wheel model changes it within a fixed step: tyre and
// suspension impulses are applied here first and handed to the world once, at the end.

#include "platform/engine/math.h"

namespace redline::detail {

struct Mat3 {
    Vector3 row[3];
    [[nodiscard]] Vector3 operator*(Vector3 v) const {
        return {Vector3::Dot(row[0], v), Vector3::Dot(row[1], v), Vector3::Dot(row[2], v)};
    }
};

struct BodyMotion {
    Vector3 com;                            // m, world centre of mass
    Vector3 velocity;                       // m/s
    Vector3 angularVelocity;                // rad/s
    float inverseMass = 0;                  // 1/kg
    Mat3 inverseInertia;                    // world frame, 1/(kg·m²)
    Vector3 linearFactor = Vector3::one();  // 0 on frozen world axes
    Vector3 angularFactor = Vector3::one();

    [[nodiscard]] Vector3 PointVelocity(Vector3 p) const {
        return velocity + Vector3::Cross(angularVelocity, p - com);
    }
    // 1/kg: how much a unit impulse at p along dir changes the velocity of p along dir.
    [[nodiscard]] float InverseEffectiveMass(Vector3 p, Vector3 dir) const {
        Vector3 rxd = Vector3::Cross(p - com, dir);
        Vector3 lin = Vector3::Scale(linearFactor, dir) * inverseMass;
        Vector3 ang = Vector3::Scale(angularFactor, inverseInertia * rxd);
        return Vector3::Dot(lin, dir) + Vector3::Dot(ang, rxd);
    }
    void ApplyImpulse(Vector3 impulse, Vector3 p) {
        velocity += Vector3::Scale(linearFactor, impulse) * inverseMass;
        angularVelocity += Vector3::Scale(angularFactor, inverseInertia * Vector3::Cross(p - com, impulse));
    }
};

}  // namespace redline::detail
