/*
 * Handles a body's registration, its velocities and the forces waiting for the next step. Enabling
 * hands the body to the physics system; disabling or destruction takes it out. While entry_ is
 * set, velocities are read from and written to the world entry, otherwise they live in the private
 * fields. Forces and torques are only summed here, into continuous and instant totals.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet/world_entries.h"
#include "platform/physics/physics_system.h"

namespace redline {

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody& other) = default;

Rigidbody::~Rigidbody() {
    // An unregistered body has nothing to remove. The engine or the physics system may be absent
    // when a body is destroyed, so both are checked, and FindSystem's result is tested before use.
    if (!entry_ || !Engine::exists()) return;
    if (auto* system = Engine::current().FindSystem<PhysicsSystem>()) system->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (Engine::exists()) Engine::current().System<PhysicsSystem>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (entry_ && Engine::exists()) Engine::current().System<PhysicsSystem>().Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    return entry_ ? entry_.get()->velocity() : velocity_;
}
Vector3 Rigidbody::angularVelocity() const {
    return entry_ ? entry_.get()->angularVelocity() : angularVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (entry_)
        entry_.get()->SetVelocity(v);
    else
        velocity_ = v;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (entry_)
        entry_.get()->SetAngularVelocity(w);
    else
        angularVelocity_ = w;
}

// From the Transform and the field, so a centre set in this step already counts.
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass;
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // v + ω × r, with r measured from the centre of mass. With v = 0, ω = (0, 2, 0) and a point 3
    // m along x, the result is (0, 0, −6) m/s.
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::inertiaTensor() const {
    if (entry_) return entry_.get()->localInertia;
    // Solid ball, 2/5·m·r², where 0.25 is r² for r = 0.5 m: a mass of 10 kg gives 1 kg·m² on each
    // axis.
    float ball = 0.4f * mass * 0.25f;
    return {ball, ball, ball};
}

// Mass-independent modes are converted with the mass at the time of the call: an Acceleration of 3
// on 200 kg adds 600 N. Changing the mass afterwards does not rescale what is already pending.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * mass;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // The mass is applied before the torque is formed, because AddTorque's own mass-independent
    // modes scale by inertia instead. Both calls below therefore get a plain force or impulse.
    Vector3 f = perMass ? force * mass : force;
    ForceMode asForce = instant ? ForceMode::Impulse : ForceMode::Force;
    AddForce(f, asForce);
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), f), asForce);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    // Per-inertia modes scale by the inertia about each of the object's axes.
    auto scaled = [&](Vector3 t) {
        Quaternion q = transform().rotation();
        // The inertia is diagonal only in the object's frame, so the vector is turned into that
        // frame, scaled per axis and turned back.
        return q * Vector3::Scale(inertiaTensor(), q.inverse() * t);
    };
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            torque_ += scaled(torque);
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += scaled(torque);
            break;
    }
}

}  // namespace redline
