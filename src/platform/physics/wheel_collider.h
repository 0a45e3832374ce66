#pragma once
// A ray-cast wheel with a spring-damper suspension and slip-curve tyre friction, riding on the
// Rigidbody above it (attachedRigidbody). Put it on its own child object of the body; the object's
// position (plus `center`) is the suspension mount and its axes are the wheel's: up is the
// suspension direction, forward the rolling direction before steering, x the axle.
//
// Model, per wheel, in every fixed step h (units m, kg, s, N, rad):
//   Ground test: a ray from the mount P along −up, length D + r (D suspensionDistance, r radius).
//     Travel t = hitDistance − r clamped to [0, D]: t = D fully extended, 0 fully compressed.
//     No hit: not grounded, no forces, t = D.
//   Load: compression x = D·(1 − τ) − t (τ targetPosition), compression speed ẋ = −(v_P − v_ground)·up.
//     N = max(0, k·x + c·ẋ) (k spring, c damper; the damper part is capped so that it cannot reverse
//     ẋ within the step). N pushes the body along up at the contact point.
//   Contact frame: n the hit normal; f = forward turned by steerAngle about up (positive steers
//     right), projected onto the ground plane; s = n × f (the wheel's right). v is the body's velocity
//     at the contact point minus the ground's; vx = v·f, vy = v·s.
//   Slips, with vmin = 1 m/s: forwardSlip sf = (vx − ω·r) / max(|vx|, vmin): positive while braking
//     (wheel slower than the ground), negative while driving wheelspin. sidewaysSlip
//     ss = atan2(vy, max(|vx|, vmin)), in rad, positive when the contact slides to the right.
//   Friction: Fx = −forwardFriction.Evaluate(sf)·N along f, Fy = −sidewaysFriction.Evaluate(ss)·N
//     along s, kept inside the ellipse of the two curves' peak forces, and each capped at the force
//     that brings its slip speed to zero within the sub-step (so a stiff or locked tyre holds
//     instead of oscillating; a body at rest stays at rest).
//   Spin: I = ½·m·r² (m wheel mass). ω += hs·(motorTorque − Fx·r − wheelDampingRate·ω)/I, then
//     brakeTorque reduces |ω| by hs·brakeTorque/I, never past zero. rpm = ω·60/2π, positive when
//     rolling forward.
//   Sub-steps: the tyre part runs in hs = h/n sub-steps (n from ConfigureVehicleSubsteps, more at
//     low speed) against the body's velocity as the tyre forces change it; the sum of the forces
//     is applied to the body once, before the world step. The ground (if it is a body) takes the
//     opposite impulses.
// Ground hits (slips of the last sub-step), rpm and travel are ready after the step. A wheel with no
// Rigidbody above it, or on a kinematic one, only spins under its torques and is never grounded.

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_friction_curve.h"

namespace redline {

struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N·s/m
    float targetPosition = 0.5f;  // 0 fully extended .. 1 fully compressed: where the spring is relaxed
};

struct WheelHit {
    Vector3 point;                 // m, world: where the tyre touches
    Vector3 normal;                // unit, world: ground normal there
    Vector3 forwardDir;            // unit, world: rolling direction f
    Vector3 sidewaysDir;           // unit, world: s
    float force = 0;               // N: suspension load N
    float forwardSlip = 0;         // sf (see the model above)
    float sidewaysSlip = 0;        // ss, rad
    Collider* collider = nullptr;  // the ground collider (its gameObject().tag names the surface)
};

class WheelCollider final : public Collider {
  public:
    Vector3 center = Vector3::zero();  // m: mount point in the object's frame
    float radius = 0.5f;               // m
    float suspensionDistance = 0.3f;   // m: travel D
    JointSpring suspensionSpring;
    float mass = 20.0f;              // kg: sets the spin inertia ½·m·r²
    float wheelDampingRate = 0.25f;  // N·m·s/rad: spin loss of a free wheel
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;  // N·m, positive drives forward
    float brakeTorque = 0;  // N·m, ≥ 0
    float steerAngle = 0;   // degrees about the wheel's up, positive to the right

    [[nodiscard]] float rpm() const { return rpm_; }  // signed, positive rolling forward
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    // The last step's contact; false (hit untouched) when the wheel is in the air.
    [[nodiscard]] bool GetGroundHit(WheelHit& hit) const;
    // World pose of the visible wheel: centre at the mount lowered by the travel, turned by the
    // steer angle and the spin angle (about its x axis).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // m: current travel t (D when in the air).
    [[nodiscard]] float suspensionTravel() const { return travel_ < 0 ? suspensionDistance : travel_; }
    // Tyre sub-steps per fixed step, for the whole vehicle this wheel belongs to: below
    // `speedThreshold` (m/s) `stepsBelowThreshold`, above it `stepsAboveThreshold` (default 5 m/s,
    // 12 and 6; a vehicle takes the most any of its wheels asks for).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    [[nodiscard]] detail::ShapeDesc shapeDesc() const override { return {}; }

  private:
    friend class detail::PhysicsWorld;
    friend class WheelModel;
    float omega_ = 0;  // rad/s
    float rpm_ = 0;
    float spinAngle_ = 0;  // degrees, 0..360
    float travel_ = -1;    // m; negative until the first step
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> hitCollider_;
    float substepSpeed_ = 5.0f;  // m/s
    int substepsBelow_ = 12;
    int substepsAbove_ = 6;
};

}  // namespace redline
