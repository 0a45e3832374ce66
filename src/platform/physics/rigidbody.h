#pragma once
// A dynamic (or kinematic) physics body. The body collects the non-trigger colliders on its object
// and on children that have no Rigidbody of their own, and rides on the WheelColliders below it.
//
// Settings are plain fields, read at every fixed step, so changing one takes effect at the next
// step (the game rewrites centre of mass, drag and constraints every step). While a body is in a
// world its Transform follows the simulation; setting the Transform from game code teleports the
// body there, keeping its velocity. Bodies never sleep.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_handle.h"

namespace redline {

namespace detail {
struct BodyEntry;
class PhysicsWorld;
}  // namespace detail

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // N (N·m): spread over the next fixed step, scaled by the mass
    Acceleration,    // m/s² (rad/s²): spread over the next fixed step, independent of the mass
    Impulse,         // N·s (N·m·s): applied at once at the next step
    VelocityChange,  // m/s (rad/s): applied at once at the next step, independent of the mass
};

// Freeze flags, on world axes.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint8_t>(a) & 0x3f);
}
[[nodiscard]] constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (set & flag) == flag;
}

class Rigidbody final : public Component {
  public:
    float mass = 1;  // kg (values ≤ 0 are taken as 0.001)
    float drag = 0;  // 1/s: velocity *= 1 / (1 + drag·h) every step (after gravity); 100 stops a bike
    float angularDrag = 0.05f;  // 1/s: angular velocity *= 1 / (1 + angularDrag·h) every step
    bool useGravity = true;
    bool isKinematic = false;  // moved by its Transform only; pushes dynamic bodies, is not pushed
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // m, in the object's own frame. The default is the object's origin (not computed from the
    // colliders). Moving it does not move the object.
    Vector3 centerOfMass = Vector3::zero();

    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    [[nodiscard]] Vector3 velocity() const;         // m/s, of the centre of mass, world
    void SetVelocity(Vector3 v);                    // takes effect at once
    [[nodiscard]] Vector3 angularVelocity() const;  // rad/s, world
    void SetAngularVelocity(Vector3 w);
    [[nodiscard]] Vector3 worldCenterOfMass() const;  // m
    // m/s: velocity of the body at a world point.
    [[nodiscard]] Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // Diagonal inertia about the centre of mass, in the object's frame (kg·m²), from the colliders'
    // bounds; a body without colliders counts as a solid ball of 0.5 m radius.
    [[nodiscard]] Vector3 inertiaTensor() const;

    // Accumulated until the next fixed step, applied there once, then cleared.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    [[nodiscard]] bool isInWorld() const { return static_cast<bool>(entry_); }

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsSystem;
    friend class detail::PhysicsWorld;
    // Kept here while the body is not in a world, and as the hand-over to it.
    Vector3 velocity_ = Vector3::zero();
    Vector3 angularVelocity_ = Vector3::zero();
    // Pending for the next step: continuous parts in N and N·m, instant parts in N·s and N·m·s.
    Vector3 force_ = Vector3::zero();
    Vector3 torque_ = Vector3::zero();
    Vector3 impulse_ = Vector3::zero();
    Vector3 angularImpulse_ = Vector3::zero();
    detail::PhysicsHandle<detail::BodyEntry> entry_;
};

}  // namespace redline
