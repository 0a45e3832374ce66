/*
 * Puts a collider into the physics system when it is enabled and takes it out when it is disabled
 * or destroyed; an empty entry_ means there is nothing to remove.
 */
#include "platform/physics/collider.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace redline {

Collider::~Collider() {
    if (!entry_ || !Engine::exists()) return;
    // Looks the system up and does nothing if there is none.
    if (auto* system = Engine::current().FindSystem<PhysicsSystem>()) system->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (Engine::exists()) Engine::current().System<PhysicsSystem>().Add(*this);
}

void Collider::OnDisable() {
    if (entry_ && Engine::exists()) Engine::current().System<PhysicsSystem>().Remove(*this);
}

}  // namespace redline
