/*
 * Turns the collected events into hook calls on game components. Each event is told to its first
 * collider's side and then to its second's; a side resolves to one or two objects, and the hook
 * chosen by the event's kind runs on their active components. The hooks run on the caller's stack,
 * in the order of the event list.
 */
#include "platform/physics/physics_event.h"

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace redline::detail {
namespace {

// The objects told about a collider's events: its own, then its body's.
std::vector<GameObject*> Receivers(const Collider& c) {
    // A body on the collider's own object is not added again, or its components would get the hook
    // twice.
    std::vector<GameObject*> out{&c.gameObject()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        out.push_back(&rb->gameObject());
    return out;
}

template <class Call>
void Tell(const Collider& receiver, Call&& call) {
    for (GameObject* go : Receivers(receiver)) {
        // Hooks may add or remove components; walk a copy and skip what went away.
        std::vector<Ref<Component>> list;
        for (const auto& c : go->components()) list.emplace_back(c.get());
        for (auto& ref : list)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*c);
    }
}

void DeliverSide(const PhysicsEvent& e, Collider& self, Collider& other, const Collision& seen) {
    switch (e.kind) {
        case PhysicsEvent::Kind::TriggerExit:
            Tell(self, [&](Component& c) { c.OnTriggerExit(other); });
            break;
        case PhysicsEvent::Kind::TriggerEnter:
            Tell(self, [&](Component& c) { c.OnTriggerEnter(other); });
            break;
        case PhysicsEvent::Kind::CollisionEnter:
            Tell(self, [&](Component& c) { c.OnCollisionEnter(seen); });
            break;
    }
}

}  // namespace

void DispatchPhysicsEvents(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) {
        if (!e.a || !e.b) continue;
        DeliverSide(e, *e.a, *e.b, e.seenByA);
        // Tested again because hooks on the first side may have destroyed either collider, and the
        // second side needs both: one as receiver, one as argument.
        if (!e.a || !e.b) continue;
        DeliverSide(e, *e.b, *e.a, e.seenByB);
    }
}

}  // namespace redline::detail
