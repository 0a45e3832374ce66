/*
 * Keeps one scene's bodies and colliders registered in a Bullet world and decides how each
 * collider takes part. Registering or removing a component changes the entry lists and, where
 * ownership may shift, marks the layout dirty; the next EnsureLayout pass gives each collider its
 * owner through Place. Place makes it a wheel of a body, a child of the body's compound, or
 * collision objects of its own, and Unplace undoes any of these. Between layout passes
 * SyncCollider compares the component with what the entry recorded and rebuilds or moves only what
 * differs. Entries hold raw pointers to each other, so a collider must be unplaced before its body
 * entry goes.
 */
#include "platform/physics/bullet/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/shape_builder.h"
#include "platform/physics/wheel_collider.h"

namespace redline::detail {

ColliderEntry::ColliderEntry(Collider& c)
    : collider(&c), isWheel(dynamic_cast<WheelCollider*>(&c) != nullptr) {}
// Defined here because the header only forward-declares the shape and object types, and unique_ptr
// needs them complete to delete them.
ColliderEntry::~ColliderEntry() = default;

namespace {

btDefaultCollisionConstructionInfo PoolSizes() {
    // A scene holds two bikes and a few dozen colliders; Bullet's default pools of 4,096 contacts
    // and pairs (4 MB, written through when made) cost more to make than a whole race's contacts.
    // Past the pools Bullet takes memory from the heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Each Bullet part receives raw pointers to those built before it, so the member order in the
// class matters: destruction runs backwards and the world goes before the solver, broadphase and
// dispatcher it uses.
PhysicsWorld::PhysicsWorld(Scene& scene, Vector3 gravity)
    : scene_(&scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      gravity_(gravity) {
    world_->setGravity(ToBt(gravity));
    // Static objects are marked asleep and their bounds refreshed by hand when they move.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders come first because Unplace edits the wheel and child lists of the owning body
    // entry, which must still exist.
    for (auto& e : colliders_) Unplace(*e);
    for (auto& b : bodies_) RemoveBodyFromBullet(*b);
}

// ---- registration ----

void PhysicsWorld::Add(Rigidbody& rb) {
    // A body that already has an entry, in this world or another, is left as it is.
    if (rb.entry_) return;
    auto entry = std::make_unique<BodyEntry>(rb, *this);
    rb.entry_.Set(entry.get());
    AddBodyToBullet(*entry);
    bodies_.push_back(std::move(entry));
    layoutDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyEntry* b = rb.entry_.get();
    if (!b || b->world != this) return;
    // The velocities are copied back to the component while the Bullet body still exists, since
    // the entry that answers for them is about to be destroyed.
    rb.velocity_ = b->velocity();
    rb.angularVelocity_ = b->angularVelocity();
    // Its colliders fall back to whatever owns them now (usually nothing: they turn static).
    for (auto& e : colliders_)
        if (e->body == b) Unplace(*e);
    RemoveBodyFromBullet(*b);
    rb.entry_.Set(nullptr);
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == b; });
    // The colliders unplaced above count as not placed, so the next layout pass finds them a new
    // owner or makes them static.
    layoutDirty_ = true;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.entry_) return;
    auto entry = std::make_unique<ColliderEntry>(c);
    c.entry_.Set(entry.get());
    colliders_.push_back(std::move(entry));
    layoutDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderEntry* e = c.entry_.get();
    if (!e) return;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == e; });
    // An entry that is not in this list belongs to another world and is left alone.
    if (it == colliders_.end()) return;
    Unplace(*e);
    tracker_.Forget(c);
    if (auto* wheel = dynamic_cast<WheelCollider*>(&c)) {
        // Clears the last ground contact, so that a wheel outside the world does not go on
        // reporting it.
        wheel->grounded_ = false;
        wheel->hitCollider_ = nullptr;
    }
    c.entry_.Set(nullptr);
    colliders_.erase(it);
}

void PhysicsWorld::TakeStrays(std::vector<Component*>& out) {
    // Strays are collected before any is removed, because Remove erases from the very vectors
    // these loops walk.
    std::vector<Rigidbody*> bodies;
    for (auto& b : bodies_)
        if (b->rigidbody->gameObject().scene() != scene_) bodies.push_back(b->rigidbody);
    std::vector<Collider*> colliders;
    for (auto& e : colliders_)
        if (e->collider->gameObject().scene() != scene_) colliders.push_back(e->collider);
    for (Collider* c : colliders) Remove(*c);
    for (Rigidbody* rb : bodies) Remove(*rb);
    out.insert(out.end(), bodies.begin(), bodies.end());
    out.insert(out.end(), colliders.begin(), colliders.end());
}

// ---- layout ----

BodyEntry* PhysicsWorld::OwnerOf(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    BodyEntry* b = rb ? rb->entry_.get() : nullptr;
    // A body that is unregistered or sits in another world counts as no owner, so the collider is
    // treated as static here.
    return b && b->world == this ? b : nullptr;
}

void PhysicsWorld::EnsureLayout() {
    std::uint64_t version = Engine::exists() ? Engine::current().hierarchyVersion() : 0;
    if (!layoutDirty_ && version == hierarchySeen_) return;
    layoutDirty_ = false;
    hierarchySeen_ = version;
    for (auto& e : colliders_) {
        BodyEntry* owner = OwnerOf(*e->collider);
        // A wheel has neither shape nor objects, so having a body is its only sign of being
        // placed.
        bool placed = e->isWheel ? e->body != nullptr : (!e->objects.empty() || e->childIndex >= 0);
        if (!placed || e->body != owner) Place(*e, owner);
    }
}

void PhysicsWorld::Place(ColliderEntry& e, BodyEntry* owner) {
    Unplace(e);
    Collider& c = *e.collider;
    e.body = owner;
    if (e.isWheel) {
        if (owner) owner->wheels.push_back(&e);
        return;
    }
    // Description, trigger flag and scale are recorded before the build. If the build fails,
    // SyncCollider then sees no difference and does not try again each step, only after a change
    // or in a new layout pass.
    e.desc = c.shapeDesc();
    e.trigger = c.isTrigger;
    e.scale = c.transform().lossyScale();
    // Only colliders with their own collision objects may be tiled; a compound child stays one
    // shape.
    bool ownObject = !owner || e.trigger;
    e.shape = BuiltShape::Build(c, e.desc, e.scale, ownObject);
    if (!e.shape) return;
    if (owner && !e.trigger) {
        if (e.shape->isMesh()) {
            Log::Error("MeshCollider on \"" + c.gameObject().name +
                       "\" belongs to a Rigidbody; triangle meshes are for static geometry, it is ignored");
            e.shape.reset();
            return;
        }
        owner->children.push_back(&e);
        RebuildCompound(*owner);
        return;
    }
    AddObject(e);
}

namespace {

void PlaceObjects(ColliderEntry& e) {
    btTransform pose = ToBt(e.position, e.rotation);
    const auto& at = e.shape->placements();
    // The tile offset is applied inside the collider's pose and so turns with it: with the
    // collider at (10, 0, 0) turned 90 degrees about y, a tile at (5, 0, 0) lands at (10, 0, -5).
    for (std::size_t i = 0; i < e.objects.size(); ++i)
        e.objects[i]->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), ToBt(at[i])));
}

}  // namespace

void PhysicsWorld::AddObject(ColliderEntry& e) {
    Collider& c = *e.collider;
    // The shape is centred on its own origin, so the collider's centre goes into the position
    // here.
    e.position = c.transform().TransformPoint(e.desc.center);
    e.rotation = c.transform().rotation();
    for (std::size_t i = 0; i < e.shape->placements().size(); ++i) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.shape->shape());
        object->setUserPointer(&e);
        object->setUserIndex(static_cast<int>(OwnerKind::Collider));
        object->setFriction(c.friction);
        object->setRestitution(c.bounciness);
        int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (e.body) {
            // A trigger riding on a body: it moves, and meets static geometry too.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setActivationState(DISABLE_DEACTIVATION);
            // Without this the trigger would keep meeting the body it rides on.
            object->setIgnoreCollisionCheck(e.body->body.get(), true);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            object->setActivationState(ISLAND_SLEEPING);
        }
        object->setCollisionFlags(flags);
        e.objects.push_back(std::move(object));
    }
    // Poses are set before the objects join the world, because Bullet computes their first bounds
    // from the pose on adding.
    PlaceObjects(e);
    int group = e.body ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
    // The exclusive or clears the static bit: AllFilter is -1 and StaticFilter 2, which gives -3.
    // Static objects thus never pair with each other, while a trigger on a body pairs with both
    // static and moving ones.
    int mask = e.body ? btBroadphaseProxy::AllFilter
                      : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    for (auto& o : e.objects) world_->addCollisionObject(o.get(), group, mask);
}

// Works on an entry in any state, including one never placed. Objects leave the world before they
// are destroyed, and the shape is released last because the objects and the compound refer to it.
void PhysicsWorld::Unplace(ColliderEntry& e) {
    for (auto& o : e.objects) world_->removeCollisionObject(o.get());
    e.objects.clear();
    if (BodyEntry* b = e.body) {
        std::erase(b->wheels, &e);
        // Wheels and attached triggers also have a body but are not in its child list, so they
        // cause no compound rebuild.
        if (std::find(b->children.begin(), b->children.end(), &e) != b->children.end()) {
            std::erase(b->children, &e);
            e.childIndex = -1;
            RebuildCompound(*b);
        }
    }
    e.body = nullptr;
    e.childIndex = -1;
    e.shape.reset();
}

// Shape, trigger flag and (for own objects) pose follow the component; compound children get
// their pose from the body's sync.
void PhysicsWorld::SyncCollider(ColliderEntry& e) {
    if (e.isWheel) return;
    Collider& c = *e.collider;
    bool placed = !e.objects.empty() || e.childIndex >= 0;
    Vector3 scale = c.transform().lossyScale();
    if (c.isTrigger != e.trigger || !(c.shapeDesc() == e.desc) || !(scale == e.scale)) {
        // The present owner is kept; a change of owner is the business of EnsureLayout.
        Place(e, e.body ? e.body : OwnerOf(c));
        return;
    }
    // Compound children stop here, as they have no objects of their own.
    if (!placed || e.objects.empty()) return;
    // Checking the first object is enough, since all tiles are given the same values.
    if (e.objects.front()->getFriction() != c.friction || e.objects.front()->getRestitution() != c.bounciness)
        for (auto& o : e.objects) {
            o->setFriction(c.friction);
            o->setRestitution(c.bounciness);
        }
    Vector3 p = c.transform().TransformPoint(e.desc.center);
    Quaternion q = c.transform().rotation();
    // An exact comparison, so a collider at rest costs no bounds update while the smallest move is
    // still followed.
    if (p == e.position && q == e.rotation) return;
    e.position = p;
    e.rotation = q;
    PlaceObjects(e);
    for (auto& o : e.objects) world_->updateSingleAabb(o.get());
}

}  // namespace redline::detail
