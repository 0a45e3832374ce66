#pragma once
// What a physics world keeps per registered component (private to the physics layer). Bullet types
// are only named here; the .cpp files that touch them include Bullet.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace redline::detail {

class BuiltShape;
class PhysicsWorld;

// Tells a Bullet object's owner apart (btCollisionObject user index).
enum class OwnerKind : int { None = 0, Body = 1, Collider = 2 };

struct BodyEntry;

struct ColliderEntry {
    explicit ColliderEntry(Collider& c);
    ~ColliderEntry();

    Collider* collider;
    bool isWheel = false;
    BodyEntry* body = nullptr;  // the body it belongs to (compound child, attached trigger, wheel)

    // What Bullet holds now, to notice changes.
    ShapeDesc desc;
    Vector3 scale = Vector3::one();
    bool trigger = false;
    Vector3 position;  // world pose for an own object; pose in the body's frame for a compound child
    Quaternion rotation;
    std::unique_ptr<BuiltShape> shape;
    // Static and trigger colliders: their own objects (several for a tiled box).
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    int childIndex = -1;  // compound child
};

struct BodyEntry {
    BodyEntry(Rigidbody& rb, PhysicsWorld& world);
    ~BodyEntry();

    Rigidbody* rigidbody;
    PhysicsWorld* world;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;  // compound children, in child order
    std::vector<ColliderEntry*> wheels;
    bool compoundDirty = true;
    bool inWorld = false;

    // Settings as last given to Bullet.
    float mass = 0;
    Vector3 centerOfMass;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool kinematic = false;
    bool useGravity = true;
    Vector3 localInertia = Vector3::one();

    // The Transform's pose after the last write-back: any other pose was set by game code.
    Vector3 position;
    Quaternion rotation;

    // Before the last world step, for the relative velocity of contact reports.
    Vector3 preVelocity;
    Vector3 preAngularVelocity;
    Vector3 preCenter;

    // Queries for Rigidbody.
    [[nodiscard]] Vector3 velocity() const;
    [[nodiscard]] Vector3 angularVelocity() const;
    [[nodiscard]] Vector3 worldCenter() const;
    void SetVelocity(Vector3 v);
    void SetAngularVelocity(Vector3 w);
};

}  // namespace redline::detail
