/*
 * Routes bodies, colliders, steps and ray casts to the physics world of the scene they belong to.
 * Adding a component creates the world on demand, while lookups never do. A fixed step first moves
 * components whose scene has changed, then steps the worlds of awake scenes into one event list,
 * and delivers that list last.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/physics_event.h"

namespace redline {

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

detail::PhysicsWorld* PhysicsSystem::Find(const Scene& scene) const {
    for (const auto& w : worlds_)
        if (&w->scene() == &scene) return w.get();
    return nullptr;
}

detail::PhysicsWorld& PhysicsSystem::WorldFor(Scene& scene) {
    if (auto* w = Find(scene)) return *w;
    worlds_.push_back(std::make_unique<detail::PhysicsWorld>(scene, gravity_));
    return *worlds_.back();
}

void PhysicsSystem::Add(Rigidbody& body) {
    if (Scene* s = body.gameObject().scene()) WorldFor(*s).Add(body);
}

void PhysicsSystem::Add(Collider& collider) {
    if (Scene* s = collider.gameObject().scene()) WorldFor(*s).Add(collider);
}

void PhysicsSystem::Remove(Rigidbody& body) {
    // Every world is asked instead of the object's current scene, because the object may have
    // changed scene while its entry still sits in the old world.
    for (auto& w : worlds_) w->Remove(body);
}

void PhysicsSystem::Remove(Collider& collider) {
    for (auto& w : worlds_) w->Remove(collider);
}

// Objects kept across scene loads change scene; their entries move to that scene's world.
void PhysicsSystem::RehomeStrays() {
    std::vector<Component*> strays;
    for (auto& w : worlds_) w->TakeStrays(strays);
    // Two passes, so a body is already registered in its new world when its colliders arrive.
    for (Component* c : strays)
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) Add(*rb);
    for (Component* c : strays)
        if (auto* col = dynamic_cast<Collider*>(c)) Add(*col);
}

void PhysicsSystem::OnFixedStep(double h) {
    if (worlds_.empty()) return;
    Engine& engine = Engine::current();
    if (engine.hierarchyVersion() != hierarchySeen_) {
        RehomeStrays();
        // Read after the move, so a version change caused by the move itself would not start
        // another pass.
        hierarchySeen_ = engine.hierarchyVersion();
    }
    std::vector<detail::PhysicsEvent> events;
    for (Scene* scene : Scene::Loaded())
        if (auto* w = Find(*scene); w && scene->isAwake()) w->Step(static_cast<float>(h), gravity_, events);
    // Hooks run outside the loop above, so one that loads or unloads a scene cannot disturb the
    // iteration.
    detail::DispatchPhysicsEvents(events);
}

void PhysicsSystem::OnSceneUnloaded(Scene& scene) {
    std::erase_if(worlds_, [&](const auto& w) { return &w->scene() == &scene; });
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            RaycastHit& hit) const {
    bool any = false;
    for (Scene* scene : Scene::Loaded()) {
        auto* w = Find(*scene);
        RaycastHit candidate;
        if (!w || !w->Raycast(origin, direction, maxDistance, layerMask, candidate)) continue;
        // Keeps the nearest hit over all scenes: hits at 7 m and then 3 m leave 3 m, and a tie
        // keeps the earlier scene's. With no hit at all the caller's `hit` stays untouched.
        if (!any || candidate.distance < hit.distance) hit = candidate;
        any = true;
    }
    return any;
}

}  // namespace redline
