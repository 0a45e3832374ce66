/*
 * Passes static queries and settings on to the running engine's physics system, and resolves a
 * hit's body and transform through its collider. Without an engine a ray misses and a gravity
 * setting is dropped.
 */
#include "platform/physics/physics.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace redline {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!Engine::exists()) return false;
    // A query does not need the system to exist; without one it is a miss.
    auto* system = Engine::current().FindSystem<PhysicsSystem>();
    return system && system->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

Vector3 Physics::gravity() {
    // With no engine to ask, the documented default is returned.
    if (!Engine::exists()) return {0, -9.81f, 0};
    return Engine::current().System<PhysicsSystem>().gravity();
}

void Physics::SetGravity(Vector3 g) {
    if (Engine::exists()) Engine::current().System<PhysicsSystem>().SetGravity(g);
}

}  // namespace redline
