#pragma once
// Components and the order in which the engine calls their hooks. This comment is the one place
// that states the order; tests/platform/engine/hook_order_test.cpp checks it.
//
// Life of a component:
//   Awake        once, when its object is first active in a scene (at once for AddComponent on an
//                active object; after the whole scene is built for objects made by a scene builder;
//                after the whole tree is copied for Instantiate).
//   OnEnable     right after Awake, and whenever it or its object becomes enabled/active again.
//   Start        once, before the component's first FixedUpdate or Update: pending Starts run
//                before every fixed step and before the Update phase. A component made during a
//                frame starts in the next such flush, so it never gets an Update in the frame it
//                was made in before its Start.
//   OnDisable    when it or its object is disabled/deactivated, and before OnDestroy.
//   OnDestroy    at the end of the frame in which Destroy was called (children first).
//
// One frame (Engine::Frame), in order:
//   1. input: key states for this frame; systems turn pointer events into button clicks;
//   2. fixed steps: while the scaled accumulator holds a step (0.02 s): pending Starts, every
//      FixedUpdate, then the systems' step (the physics world), then trigger/contact hooks;
//   3. pending Starts, then every Update;
//   4. resumable sequences and delayed calls that are due at the new game time;
//   5. tweens (a system);
//   6. every LateUpdate;
//   7. systems' render and audio (desktop only);
//   8. end of frame: queued destroys, then a queued scene load.
// Within a phase: the persistent scene first, then scenes in load order; inside a scene, objects
// depth first in child order; on one object, components in the order they were added. Disabled
// components and inactive objects get no per-frame hooks.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
  public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;
    // Class name without namespace, e.g. "BikeControl".
    [[nodiscard]] const std::string& typeName() const { return *typeName_; }

    // Hooks; all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks a class leaves alone mark it on their first call, and the engine calls
    // them no more: most components have one per-frame hook at most.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnAnimatorIK(int layer) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnSceneLoaded(Scene& scene) {}

    // Runtime fields the automation driver shows in its snapshot; components that matter override.
    virtual void Describe(nlohmann::json& fields) const {}
    // Tells two components of one type apart in the snapshot ("BikeControl:player").
    [[nodiscard]] virtual std::string describeLabel() const { return {}; }

    // Delayed calls, keyed by operation name so they can be cancelled by name. They wait in game
    // time and run while the component exists, whether or not it is enabled.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                         std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view name) const;
    [[nodiscard]] bool IsInvoking() const;

    // Resumable sequences owned by this component: they run until done, StopCoroutine, or their
    // owner is destroyed or its object deactivated. The sequence runs at once to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

  protected:
    Component();
    // The engine copies components when it copies a template; fields are copied, identity is new.
    Component(const Component& other);

  private:
    friend class GameObject;
    friend class Engine;
    using Cloner = Component* (*)(const Component&);
    GameObject* gameObject_ = nullptr;
    const std::string* typeName_ = nullptr;
    Cloner cloner_ = nullptr;  // null for a component class that cannot be copied
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyQueued_ = false;
    enum IdleHook : std::uint8_t { kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4 };
    std::uint8_t idleHooks_ = 0;  // per-frame hooks this class does not override
};

}  // namespace redline
