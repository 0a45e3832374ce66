#pragma once
// The physics facility of the engine: one world per scene, made when the scene's first body or
// collider is enabled and deleted when the scene is unloaded. Worlds step only in the engine's fixed
// step (none run at time scale 0), after every FixedUpdate; trigger and contact hooks follow once
// every world has stepped. The same inputs give the same results on the same build.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/physics.h"

namespace redline {

class Collider;
class Rigidbody;
class Scene;

namespace detail {
class PhysicsWorld;
}

class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnFixedStep(double h) override;
    void OnSceneUnloaded(Scene& scene) override;

    // Called by the components' OnEnable and OnDisable.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                               RaycastHit& hit) const;
    [[nodiscard]] Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g) { gravity_ = g; }

    [[nodiscard]] std::size_t worldCount() const { return worlds_.size(); }
    [[nodiscard]] bool HasWorld(const Scene& scene) const { return Find(scene) != nullptr; }

  private:
    [[nodiscard]] detail::PhysicsWorld* Find(const Scene& scene) const;
    detail::PhysicsWorld& WorldFor(Scene& scene);
    void RehomeStrays();

    std::vector<std::unique_ptr<detail::PhysicsWorld>> worlds_;
    Vector3 gravity_{0, -9.81f, 0};
    std::uint64_t hierarchySeen_ = ~0ull;
};

}  // namespace redline
