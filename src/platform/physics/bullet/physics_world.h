#pragma once
// One scene's Bullet world (private to the physics layer): the entries of its bodies and colliders,
// the fixed step in its order, contact scanning and ray casts.
//
// One step, in order:
//   1. layout: which collider belongs to which body (redone when the hierarchy changed);
//   2. bodies: settings, shapes, teleports made by game code, the game's forces, drag;
//   3. static and trigger colliders follow their Transforms;
//   4. wheels: ray casts, suspension, tyre sub-steps (their impulses go into the body velocities);
//   5. stepSimulation(h, 1, h);
//   6. dynamic bodies write their poses back to their Transforms;
//   7. manifolds are scanned into touching pairs and then into events (delivered by the system).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/bullet/world_entries.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics.h"
#include "platform/physics/wheel_model.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace redline {
class Scene;
class WheelCollider;
}  // namespace redline

namespace redline::detail {

class PhysicsWorld {
  public:
    PhysicsWorld(Scene& scene, Vector3 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] bool empty() const { return bodies_.empty() && colliders_.empty(); }

    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(Collider& c);
    void Remove(Collider& c);
    // Takes out every component whose object now lives in another scene, for the system to re-add.
    void TakeStrays(std::vector<Component*>& out);

    void Step(float h, Vector3 gravity, std::vector<PhysicsEvent>& events);
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                               RaycastHit& hit);

    [[nodiscard]] btDiscreteDynamicsWorld& bullet() const { return *world_; }

  private:
    // Layout (physics_world.cpp).
    void EnsureLayout();
    [[nodiscard]] BodyEntry* OwnerOf(const Collider& c) const;
    void Place(ColliderEntry& e, BodyEntry* owner);
    void Unplace(ColliderEntry& e);
    void AddObject(ColliderEntry& e);
    void SyncCollider(ColliderEntry& e);

    // Bodies (world_bodies.cpp).
    void AddBodyToBullet(BodyEntry& b);
    void RemoveBodyFromBullet(BodyEntry& b);
    void RebuildCompound(BodyEntry& b);
    void SyncBody(BodyEntry& b, float h);
    void ApplyDrag(BodyEntry& b, float h);
    void WriteBack(BodyEntry& b);
    [[nodiscard]] BodyMotion MotionOf(const BodyEntry& b) const;

    // Ray casts (world_raycast.cpp).
    struct RayResult {
        const btCollisionObject* object = nullptr;
        int childIndex = -1;  // compound child hit
        float distance = 0;   // m
        Vector3 point;
        Vector3 normal;
    };
    [[nodiscard]] bool CastRay(Vector3 origin, Vector3 unitDirection, float length,
                               const btCollisionObject* skip, int layerMask, RayResult& out) const;
    // Whether the segment crosses the collider's shape (or starts or ends inside a box).
    [[nodiscard]] bool SegmentTouches(const ColliderEntry& e, Vector3 from, Vector3 to) const;

    // Wheels (world_wheels.cpp).
    void StepWheels(BodyEntry& b, float h);
    [[nodiscard]] WheelGround CastWheel(const BodyEntry& b, Vector3 from, Vector3 to) const;
    [[nodiscard]] btRigidBody* DynamicBodyOf(const Collider* c) const;

    // Contacts (world_contacts.cpp).
    void ScanContacts(std::vector<PhysicsEvent>& events);
    using PairMap = std::map<std::pair<unsigned long long, unsigned long long>, TouchingPair>;
    void AddSweptTriggers(PairMap& pairs) const;
    [[nodiscard]] Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    [[nodiscard]] Vector3 VelocityAt(const btCollisionObject* object, Vector3 point) const;

    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vector3 gravity_;

    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    bool layoutDirty_ = true;
    std::uint64_t hierarchySeen_ = ~0ull;
    ContactTracker tracker_;
};

}  // namespace redline::detail
