#pragma once
// What OnCollisionEnter receives: the other side of a contact that began in the last fixed step,
// seen from the receiving object. Valid only during the call; the pointers are not to be kept
// (hold a Ref<Collider> instead).

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace redline {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;         // m, world, midway between the two surfaces
    Vector3 normal;        // unit, world, pointing from the other collider towards this one
    float separation = 0;  // m, negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other's body; null when it is static
    Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
    // m/s: velocity of the other side relative to this side at the first contact point, before the
    // step's contact response (a bike driving into a wall at v sees the wall coming at -v).
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    [[nodiscard]] GameObject& gameObject() const;  // the other collider's object
    [[nodiscard]] Transform& transform() const;
    // One line for the log, e.g. "(other: Wall, tag: street, contacts: 2, relative velocity:
    // (0.00, 0.00, -3.20) m/s)".
    [[nodiscard]] std::string ToString() const;
};

}  // namespace redline
