// Contact scanning: after the world step, the manifolds become touching collider pairs, and the
// tracker turns those into enter and exit events. Nothing here runs inside a Bullet callback.

#include <btBulletDynamicsCommon.h>

#include <map>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"

namespace redline::detail {
namespace {

bool IsDynamic(const btCollisionObject* o) {
    return static_cast<OwnerKind>(o->getUserIndex()) == OwnerKind::Body && !o->isStaticOrKinematicObject();
}

}  // namespace

// Finds the collider behind one side of a contact. For a body, an index outside the children, such
// as -1, falls back to the first child; a body without children gives nullptr.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    switch (static_cast<OwnerKind>(o->getUserIndex())) {
        case OwnerKind::Body: {
            const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
            if (b->children.empty()) return nullptr;
            std::size_t i = childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children.size()
                                ? static_cast<std::size_t>(childIndex)
                                : 0;
            return b->children[i]->collider;
        }
        case OwnerKind::Collider:
            // The tiles of a long box share one entry, so contacts on different tiles lead to the
            // same collider.
            return static_cast<const ColliderEntry*>(o->getUserPointer())->collider;
        default:
            return nullptr;
    }
}

// Velocity of the object's material at a world point, spin included, as Bullet holds it now.
// Objects that don't belong to a body count as standing still.
Vector3 PhysicsWorld::VelocityAt(const btCollisionObject* o, Vector3 point) const {
    if (static_cast<OwnerKind>(o->getUserIndex()) != OwnerKind::Body) return Vector3::zero();
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    return FromBt(b->body->getVelocityInLocalPoint(ToBt(point) - b->body->getCenterOfMassPosition()));
}

// A fast body can cross a thin static trigger between two steps (a finish line at 80 m/s): the path
// of its centre through the step counts as touching the volume, for this step.
void PhysicsWorld::AddSweptTriggers(PairMap& pairs) const {
    for (const auto& body : bodies_) {
        if (body->kinematic || !body->inWorld || body->children.empty()) continue;
        Collider* part = body->children.front()->collider;
        // The segment runs from the centre saved before the step to the present one; at 80 m/s and
        // a 0.02 s step it is 1.6 m long.
        Vector3 from = body->preCenter, to = body->worldCenter();
        for (const auto& e : colliders_) {
            // Only triggers that stand on their own are swept; those attached to a body are left
            // to the manifolds.
            if (e->objects.empty() || e->body || !e->trigger) continue;
            Collider* volume = e->collider;
            // Same order by instance id as in ScanContacts, so a pair found both ways shares one
            // entry instead of being reported twice.
            bool partFirst = part->instanceId() < volume->instanceId();
            Collider* a = partFirst ? part : volume;
            Collider* b = partFirst ? volume : part;
            std::pair key{a->instanceId(), b->instanceId()};
            if (!SegmentTouches(*e, from, to)) continue;
            // Adds the pair or reuses the one from the manifolds, whose contacts are kept.
            TouchingPair& tp = pairs[key];
            tp.a = a;
            tp.b = b;
            // The pair ends up at least 1 m deep whatever the manifolds said: -0.02 becomes -1.
            tp.separation = std::min(tp.separation, -1.0f);
        }
    }
}

// Merges contact points by collider pair, adds the swept triggers and hands the list to the
// tracker. Merging is needed because one manifold can hold several children of a compound, and a
// tiled box can have several manifolds.
void PhysicsWorld::ScanContacts(std::vector<PhysicsEvent>& events) {
    // Velocities before the step's contact response, so an impact reports its closing speed.
    auto preVelocityAt = [](const btCollisionObject* o, Vector3 p) {
        if (static_cast<OwnerKind>(o->getUserIndex()) != OwnerKind::Body) return Vector3::zero();
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        // The velocity of a point is that of the centre plus spin times arm. A body that hits a
        // wall at 20 m/s and is stopped by the solver still reports 20.
        return b->preVelocity + Vector3::Cross(b->preAngularVelocity, p - b->preCenter);
    };
    PairMap pairs;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool anyDynamic = IsDynamic(o0) || IsDynamic(o1);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            // Pairs in which neither side is dynamic, such as a kinematic body on a static
            // collider, count only if one of them is a trigger.
            if (!trigger && !anyDynamic) continue;
            bool firstIsA = c0->instanceId() < c1->instanceId();
            Collider* a = firstIsA ? c0 : c1;
            Collider* b = firstIsA ? c1 : c0;
            const btCollisionObject* oa = firstIsA ? o0 : o1;
            const btCollisionObject* ob = firstIsA ? o1 : o0;
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // With the smaller id first, a pair has the same key whichever side Bullet calls
            // body0.
            auto [it, fresh] = pairs.try_emplace({a->instanceId(), b->instanceId()});
            TouchingPair& tp = it->second;
            if (fresh) {
                tp.a = a;
                tp.b = b;
                tp.separation = pt.getDistance();
                // Velocity of b relative to a, taken at the first contact point found for the
                // pair; later points leave it alone.
                tp.velocityOfB = preVelocityAt(ob, point) - preVelocityAt(oa, point);
            }
            // Keeps the deepest point: distances of 0.02 and -0.01 give -0.01. A manifold can also
            // hold points that are still slightly apart, with a positive distance.
            tp.separation = std::min(tp.separation, static_cast<float>(pt.getDistance()));
            // Bullet's normal points from body1 towards body0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // The sign is chosen so that the stored normal points from b towards a, whichever of
            // them is body0.
            tp.contacts.push_back({point, firstIsA ? normal : -normal, pt.getDistance(), nullptr, nullptr});
        }
    }
    // Comes after the manifolds, so that a swept pair can join an entry that already has contacts.
    AddSweptTriggers(pairs);
    std::vector<TouchingPair> touching;
    touching.reserve(pairs.size());
    // The map is sorted by the two ids, so the tracker gets the pairs in an order that doesn't
    // depend on Bullet's manifold order.
    for (auto& [key, pair] : pairs) touching.push_back(std::move(pair));
    // Runs with an empty list as well, since a pair's absence is what shows that it has parted.
    tracker_.Update(touching, events);
}

}  // namespace redline::detail
