#pragma once
// Colliders: the shapes of the physics world. Where a collider lives decides what it is:
//   - under a Rigidbody (on its object, or on a child with no Rigidbody of its own): part of that
//     body, moving with it;
//   - with no Rigidbody above it: static; its Transform is the truth and is read every step;
//   - isTrigger: a volume that reports OnTriggerEnter / OnTriggerExit to the components of both
//     objects (the trigger's and the other collider's object, and the other's body object) and
//     never pushes. Two static colliders never meet.
// The object's tag (gameObject().tag) and layer (gameObject().layer, for ray-cast masks) are read
// live. Shape fields may change at any time; the shape is rebuilt at the next step. The Transform's
// scale scales the shape. Disabling a collider ends its contacts without an exit call. A body's
// contacts use the friction and bounciness of its first collider.
//
// Including this header also gives the shape classes (box, sphere, capsule, mesh); each has its own.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_handle.h"

namespace redline {

class Rigidbody;

namespace detail {
struct ColliderEntry;
class PhysicsWorld;

// What the physics world builds for a collider; compared every step to notice changes.
struct ShapeDesc {
    enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 center;              // m, in the object's frame
    Vector3 size;                // box: edge lengths; sphere: x = radius; capsule: x = radius, y = height
    int direction = 1;           // capsule axis: 0 x, 1 y, 2 z
    std::uint64_t revision = 0;  // mesh: bumped by SetMesh
    bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

class Collider : public Component {
  public:
    bool isTrigger = false;
    float friction = 0.5f;    // Coulomb coefficient against other colliders (not used by wheels)
    float bounciness = 0.0f;  // 0..1

    ~Collider() override;

    // The body this collider belongs to: the nearest Rigidbody on its object or above it.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    [[nodiscard]] virtual detail::ShapeDesc shapeDesc() const = 0;
    [[nodiscard]] bool isInWorld() const { return static_cast<bool>(entry_); }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;

  private:
    friend class PhysicsSystem;
    friend class detail::PhysicsWorld;
    detail::PhysicsHandle<detail::ColliderEntry> entry_;
};

}  // namespace redline

// The shapes, so that one include serves the game code.
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
