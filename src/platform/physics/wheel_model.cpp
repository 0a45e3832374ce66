/*
 * Computes a ray-cast wheel's load, tyre forces and spin. Suspend turns the ground ray into a
 * contact and a load impulse, which it returns without applying it. For a grounded wheel
 * TyreSubstep then runs repeatedly, each pass changing the body motion and wheel spin that the
 * next one reads; SpinFree serves a wheel without contact. Finish comes last and publishes the
 * results. Spin and hit data persist in the WheelCollider, while the contact lasts for one step.
 */
#include "platform/physics/wheel_model.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/wheel_collider.h"

namespace redline {
namespace {

float SpinInertia(const WheelCollider& w) {
    float r = std::max(w.radius, 0.01f);
    // The floors keep the divisions by inertia finite for zero or negative settings. The default
    // 20 kg and 0.5 m give 2.5 kg·m².
    return std::max(0.5f * std::max(w.mass, 0.01f) * r * r, 1e-4f);
}

// N per unit of load at the curve's peak: the friction ellipse's half axis.
float PeakCoefficient(const WheelFrictionCurve& c) {
    return std::max(std::fabs(c.Evaluate(c.extremumSlip)), std::fabs(c.Evaluate(c.asymptoteSlip)));
}

// Caps `force` at the force that would bring the slip speed to zero within the sub-step.
float CapAtStop(float force, float stopForce) {
    // A force pointing away from the stop, or a slip speed already at zero, gives no force. With a
    // stopForce of −50, −80 becomes −50, −30 stays and 10 becomes 0.
    if (force * stopForce <= 0) return 0;
    return std::fabs(force) > std::fabs(stopForce) ? stopForce : force;
}

}  // namespace

WheelContact WheelModel::Suspend(WheelCollider& w, const WheelMount& mount, const WheelGround& ground,
                                 const detail::BodyMotion& motion, float h, Vector3& impulse) {
    impulse = Vector3::zero();
    float travelMax = std::max(w.suspensionDistance, 0.0f);
    WheelContact c;
    if (!ground.hit) {
        w.travel_ = travelMax;
        w.grounded_ = false;
        return c;
    }
    float travel = std::clamp(ground.distance - w.radius, 0.0f, travelMax);
    w.travel_ = travel;
    w.grounded_ = true;

    const JointSpring& s = w.suspensionSpring;
    // Measured from the relaxed position: travel 0.1 of 0.3 m with target 0.5 gives 0.15 − 0.1 =
    // 0.05 m, or 1750 N at 35000 N/m.
    float compression = travelMax * (1 - std::clamp(s.targetPosition, 0.0f, 1.0f)) - travel;
    Vector3 relative = motion.PointVelocity(ground.point) - ground.groundVelocity;
    float compressionSpeed = -Vector3::Dot(relative, mount.up);
    float damper = std::max(s.damper, 0.0f) * compressionSpeed;
    // An explicit damper on a light body overshoots; never let it more than stop the compression.
    float invMass = motion.InverseEffectiveMass(ground.point, mount.up);
    // A zero inverse mass cannot be divided by, so the damper then stays uncapped.
    if (invMass > 0) damper = CapAtStop(damper, compressionSpeed / (h * invMass));
    // Clamped at zero because the suspension can push the body but not pull it to the ground.
    float load = std::max(0.0f, std::max(s.spring, 0.0f) * compression + damper);

    impulse = mount.up * (load * h);

    c.grounded = true;
    c.point = ground.point;
    c.normal = ground.normal;
    c.groundVelocity = ground.groundVelocity;
    c.load = load;
    Vector3 steered = Quaternion::AngleAxis(w.steerAngle, mount.up) * mount.forward;
    Vector3 f = steered - c.normal * Vector3::Dot(steered, c.normal);
    // When the steered direction is almost parallel to the normal, its projection has no usable
    // length, so a direction in the ground plane is built from up and the normal.
    c.forward = f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::Cross(mount.up, c.normal).normalized();
    c.side = Vector3::Cross(c.normal, c.forward);
    return c;
}

Vector3 WheelModel::TyreSubstep(WheelCollider& w, const WheelContact& c, detail::BodyMotion& motion,
                                float hs) {
    float inertia = SpinInertia(w);
    float r = std::max(w.radius, 0.01f);
    // Motor torque and damping act before the slip is measured, so this sub-step's friction
    // already responds to them.
    w.omega_ += hs * (w.motorTorque - w.wheelDampingRate * w.omega_) / inertia;

    Vector3 v = motion.PointVelocity(c.point) - c.groundVelocity;
    float vx = Vector3::Dot(v, c.forward);
    float vy = Vector3::Dot(v, c.side);
    // The floor keeps slip finite near standstill: at vx = 0.2 and a slip speed of 0.1 m/s the
    // slip is 0.1, not 0.5.
    float denominator = std::max(std::fabs(vx), kMinSlipSpeed);
    float slipSpeed = vx - w.omega_ * r;
    float forwardSlip = slipSpeed / denominator;
    float sidewaysSlip = std::atan2(vy, denominator);

    float fx = -w.forwardFriction.Evaluate(forwardSlip) * c.load;
    float fy = -w.sidewaysFriction.Evaluate(sidewaysSlip) * c.load;
    float fxMax = PeakCoefficient(w.forwardFriction) * c.load;
    float fyMax = PeakCoefficient(w.sidewaysFriction) * c.load;
    if (fxMax > 0 && fyMax > 0) {
        float e = (fx / fxMax) * (fx / fxMax) + (fy / fyMax) * (fy / fyMax);
        if (e > 1) {
            // Scaling both parts alike keeps the force's direction. With both at their peak, e = 2
            // and each drops to about 0.71 of it.
            float k = 1 / std::sqrt(e);
            fx *= k;
            fy *= k;
        }
    }
    // A forward force changes the slip speed twice, through the body's motion and through the
    // wheel's spin, hence the r²/I term. Sideways only the body yields.
    float invForward = motion.InverseEffectiveMass(c.point, c.forward) + r * r / inertia;
    float invSide = motion.InverseEffectiveMass(c.point, c.side);
    fx = invForward > 0 ? CapAtStop(fx, -slipSpeed / (hs * invForward)) : 0;
    fy = invSide > 0 ? CapAtStop(fy, -vy / (hs * invSide)) : 0;

    Vector3 impulse = (c.forward * fx + c.side * fy) * hs;
    motion.ApplyImpulse(impulse, c.point);
    // Reaction on the wheel: a force driving the body forward slows the spin, a braking one speeds
    // it up.
    w.omega_ -= hs * fx * r / inertia;
    // The brake acts after the tyre's torque, so a strong enough brake leaves the wheel at exactly
    // zero.
    ApplyBrake(w, hs, inertia);

    // Overwritten in each sub-step, so the last one's slips remain for the published hit.
    w.hit_.forwardSlip = forwardSlip;
    w.hit_.sidewaysSlip = sidewaysSlip;
    return impulse;
}

void WheelModel::SpinFree(WheelCollider& w, float h) {
    float inertia = SpinInertia(w);
    w.omega_ += h * (w.motorTorque - w.wheelDampingRate * w.omega_) / inertia;
    ApplyBrake(w, h, inertia);
}

void WheelModel::ApplyBrake(WheelCollider& w, float hs, float inertia) {
    float drop = hs * std::max(w.brakeTorque, 0.0f) / inertia;
    // Stops at zero instead of reversing: with a drop of 4, a spin of 3 becomes 0 and −10 becomes
    // −6.
    w.omega_ = std::fabs(w.omega_) <= drop ? 0.0f : w.omega_ - std::copysign(drop, w.omega_);
}

void WheelModel::Finish(WheelCollider& w, const WheelContact& c, const WheelGround& ground, float h) {
    // The spin carries over between steps, so one non-finite value would otherwise spoil every
    // later step.
    if (!std::isfinite(w.omega_)) w.omega_ = 0;
    w.rpm_ = w.omega_ * 60.0f / (2.0f * Mathf::PI);
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.omega_ * h * Mathf::Rad2Deg, 360.0f);
    // fmod keeps the sign of its input, so −30 has to be moved to 330.
    if (w.spinAngle_ < 0) w.spinAngle_ += 360.0f;
    if (!c.grounded) {
        // The rest of hit_ keeps its old values, which GetGroundHit withholds while grounded_ is
        // false.
        w.hitCollider_ = nullptr;
        return;
    }
    w.hit_.point = c.point;
    w.hit_.normal = c.normal;
    w.hit_.forwardDir = c.forward;
    w.hit_.sidewaysDir = c.side;
    w.hit_.force = c.load;
    w.hitCollider_ = ground.collider;
}

}  // namespace redline
