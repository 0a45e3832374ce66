/*
 * Gives access to the other side of a contact and formats it as a log line.
 */
#include "platform/physics/collision.h"

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace redline {

GameObject& Collision::gameObject() const {
    // Needs a collider: a default Collision has none and must not be asked for its object.
    return collider->gameObject();
}
Transform& Collision::transform() const {
    return collider->transform();
}

std::string Collision::ToString() const {
    // Unlike the accessors, this accepts a missing collider and prints "none".
    const GameObject* other = collider ? &collider->gameObject() : nullptr;
    return fmt::format("(other: {}, tag: {}, contacts: {}, relative velocity: ({:.2f}, {:.2f}, {:.2f}) m/s)",
                       other ? other->name : "none", other ? other->tag : "none", contacts.size(),
                       relativeVelocity.x, relativeVelocity.y, relativeVelocity.z);
}

}  // namespace redline
