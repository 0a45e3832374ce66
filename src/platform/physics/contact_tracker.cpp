/*
 * Compares the pairs touching in this step with those remembered in touching_ and turns the
 * differences into events. Update builds the next state in a separate map, handles pairs that have
 * gone, and then replaces the old map; Forget drops a collider's pairs between updates.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"

namespace redline::detail {
namespace {

Collision SeenBy(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts, Vector3 velocity,
                 bool flip) {
    Collision c;
    c.collider = &other;
    c.thisCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = velocity;
    c.contacts = contacts;
    // The normals arrive as seen by a, so b's copy turns them round.
    for (auto& p : c.contacts) {
        if (flip) p.normal = -p.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
    }
    return c;
}

}  // namespace

void ContactTracker::Update(std::vector<TouchingPair>& touching, std::vector<PhysicsEvent>& events) {
    std::map<Key, Pair> now;
    std::vector<PhysicsEvent> enters;
    for (TouchingPair& t : touching) {
        // The pair must come in lower-id-first order; swapped, it would look like a new one.
        Key key{t.a->instanceId(), t.b->instanceId()};
        bool trigger = t.a->isTrigger || t.b->isTrigger;
        auto was = touching_.find(key);
        // A pair whose trigger flag changed counts as new.
        bool continues = was != touching_.end() && was->second.trigger == trigger;
        // A new pair at separation 0 or 0.01 is not even remembered; at -0.001 it enters.
        if (!continues && t.separation >= 0) continue;
        now[key] = Pair{Ref<Collider>(t.a), Ref<Collider>(t.b), trigger};
        if (continues) continue;
        PhysicsEvent e;
        e.a = t.a;
        e.b = t.b;
        if (trigger) {
            e.kind = PhysicsEvent::Kind::TriggerEnter;
        } else {
            e.kind = PhysicsEvent::Kind::CollisionEnter;
            e.seenByA = SeenBy(*t.a, *t.b, t.contacts, t.velocityOfB, false);
            e.seenByB = SeenBy(*t.b, *t.a, t.contacts, -t.velocityOfB, true);
        }
        enters.push_back(std::move(e));
    }
    for (auto& [key, pair] : touching_) {
        auto still = now.find(key);
        if (still != now.end() && still->second.trigger == pair.trigger) continue;
        if (!pair.trigger) {
            // A lost contact is kept with its count at 1, then 2, and dropped on the third miss;
            // touching again resets the count. A pair already in now, changed to a trigger, must
            // not be overwritten.
            if (pair.missedSteps < kContactGraceSteps && pair.a && pair.b && still == now.end())
                now[key] = Pair{pair.a, pair.b, false, pair.missedSteps + 1};
            continue;
        }
        PhysicsEvent e;
        e.kind = PhysicsEvent::Kind::TriggerExit;
        e.a = pair.a;
        e.b = pair.b;
        events.push_back(std::move(e));
    }
    // Groups enters by kind; being stable, it keeps the pair order within each.
    std::stable_sort(enters.begin(), enters.end(),
                     [](const PhysicsEvent& x, const PhysicsEvent& y) { return x.kind < y.kind; });
    for (auto& e : enters) events.push_back(std::move(e));
    touching_ = std::move(now);
}

void ContactTracker::Forget(const Collider& collider) {
    unsigned long long id = collider.instanceId();
    std::erase_if(touching_, [&](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}

}  // namespace redline::detail
