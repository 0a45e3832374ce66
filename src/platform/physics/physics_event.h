#pragma once
// A trigger or contact event of one fixed step, collected while the world is scanned and delivered
// after every world has stepped.

#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace redline::detail {

struct PhysicsEvent {
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a;  // the pair, lower instance id first
    Ref<Collider> b;
    Collision seenByA;  // contacts only
    Collision seenByB;
};

// Calls the hooks on both sides of every event, in order: OnTriggerExit/OnTriggerEnter/
// OnCollisionEnter on the components of each collider's object and of its body's object (when that
// is another object). Sides whose collider has gone, and disabled components, are skipped.
void DispatchPhysicsEvents(const std::vector<PhysicsEvent>& events);

}  // namespace redline::detail
