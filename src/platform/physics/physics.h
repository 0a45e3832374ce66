#pragma once
// World queries and settings. Queries look at every loaded scene's world, persistent first, and
// return the closest hit. Triggers and wheel colliders are not hit.

#include <limits>

#include "platform/engine/math.h"

namespace redline {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;       // m, world
    Vector3 normal;      // unit, world, of the surface hit
    float distance = 0;  // m, from the ray's origin along its (normalised) direction
    Collider* collider = nullptr;
    [[nodiscard]] Rigidbody* rigidbody() const;  // the collider's body, null for static geometry
    [[nodiscard]] Transform* transform() const;  // the collider's transform
};

class Physics {
  public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // True when a collider on a layer in `layerMask` (bit = 1 << gameObject().layer) lies within
    // `maxDistance` m of `origin` along `direction` (any length, normalised here). A ray that starts
    // inside a shape does not hit that shape.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);

    // m/s², for every world of the running engine; default (0, -9.81, 0).
    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(Vector3 g);
};

}  // namespace redline
