#pragma once
// The wheel collider's equations (written out in wheel_collider.h), free of the physics engine:
// the world does the ray cast and hands over the ground and the body's motion.

#include "platform/engine/math.h"
#include "platform/physics/body_motion.h"

namespace redline {

class Collider;
class WheelCollider;

// What the ray cast of one wheel found in this step.
struct WheelGround {
    bool hit = false;
    Vector3 point;  // m, world
    Vector3 normal = Vector3::up();
    float distance = 0;      // m, from the mount along −up
    Vector3 groundVelocity;  // m/s of the ground at `point` (zero for static ground)
    Collider* collider = nullptr;
};

// The wheel's mount and axes in the world for this step.
struct WheelMount {
    Vector3 point;    // m
    Vector3 up;       // suspension direction
    Vector3 forward;  // rolling direction before steering
};

// Contact of one wheel for the tyre sub-steps of this step.
struct WheelContact {
    bool grounded = false;
    Vector3 point;
    Vector3 normal;
    Vector3 forward;  // f
    Vector3 side;     // s
    Vector3 groundVelocity;
    float load = 0;  // N
};

class WheelModel {
  public:
    static constexpr float kMinSlipSpeed = 1.0f;  // m/s: vmin, floor of the slip denominators

    // Ground test and suspension: sets the wheel's travel and grounded state and returns the load
    // impulse (load·h along up, at the contact point) in `impulse`. All wheels of a body measure
    // against the same motion before any of these impulses is applied, so none sees another's.
    [[nodiscard]] static WheelContact Suspend(WheelCollider& wheel, const WheelMount& mount,
                                              const WheelGround& ground, const detail::BodyMotion& motion,
                                              float h, Vector3& impulse);
    // One tyre sub-step of hs seconds: slips, friction, spin. Returns the impulse given to the body
    // at the contact point (the ground takes the opposite one).
    static Vector3 TyreSubstep(WheelCollider& wheel, const WheelContact& contact, detail::BodyMotion& motion,
                               float hs);
    // A wheel in the air spins under its torques only.
    static void SpinFree(WheelCollider& wheel, float h);
    // After the sub-steps: rpm and spin angle; publishes the ground hit.
    static void Finish(WheelCollider& wheel, const WheelContact& contact, const WheelGround& ground, float h);

  private:
    static void ApplyBrake(WheelCollider& wheel, float hs, float inertia);
};

}  // namespace redline
