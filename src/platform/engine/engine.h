#pragma once
// The engine: clock, scenes, input, delayed calls, sequences and the frame loop (the order is
// written in component.h). One engine runs at a time; game code reaches it through the facades
// (Time, Input, SceneManager, GameObject's statics).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace redline {

class Component;
class GameObject;
class Scene;

// A facility of the platform that joins the frame loop (physics, tweens, interface events,
// rendering). Systems are made on first use and run in the order they were made.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                      // phase 1, after key states
    virtual void OnFixedStep(double h) {}          // phase 2, after every FixedUpdate
    virtual void OnTweens() {}                     // phase 5
    virtual void OnRender() {}                     // phase 7
    virtual void OnSceneUnloaded(Scene& scene) {}  // its objects are gone already
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& current();
    [[nodiscard]] static bool exists();

    // One frame of `realDeltaSeconds` (capped by maximumDeltaTime).
    void Frame(double realDeltaSeconds);
    // Frames of `frameSeconds` until `seconds` of real time have passed (headless: 1/60 s).
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
    // Loads a scene at once, outside a frame (start-up and tests).
    bool Boot(std::string_view sceneName);

    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] SceneLoader& scenes() { return *scenes_; }
    [[nodiscard]] InputState& input() { return input_; }

    template <class T>
    T& System() {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        systems_.push_back(std::make_unique<T>());
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    [[nodiscard]] T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void ForEachSystem(const std::function<void(EngineSystem&)>& f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }

    void SetApplicationPaused(bool paused);
    [[nodiscard]] std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // ---- used by the engine's own classes ----
    void MarkHierarchyDirty() { ++hierarchyVersion_; }
    // An object was shown or hidden (GameObject keeps its active flags; the hook walks follow).
    void NoteActivityChange() { ++activityVersion_; }
    void NotePendingStart() { pendingStarts_ = true; }
    void QueueDestroy(Object& object, float delaySeconds);
    void Awaken(GameObject& root);      // Awake/OnEnable down a subtree that became live
    void Deactivate(GameObject& root);  // OnDisable and sequence stops down a subtree
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void NotifySceneLoaded(Scene& scene);

    std::uint64_t AddInvoke(Component& owner, std::string name, double delay, double repeat,
                            std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name, bool all);
    [[nodiscard]] bool IsInvoking(const Component& owner, std::string_view name, bool any) const;
    RoutineHandle AddRoutine(Component& owner, Routine routine);
    void StopRoutine(const Component& owner, RoutineHandle handle, bool all);

  private:
    void RunStarts();
    void RunFixedSteps();
    // The components of one per-frame hook, in Order(), less those on inactive objects and those
    // whose class leaves the hook alone: most of a scene's components are on hidden pages.
    struct HookWalk {
        void (Component::*hook)() = nullptr;
        std::uint8_t idleBit = 0;
        std::vector<Component*> list;
        std::uint64_t version = ~0ull;   // of Order() when the list was made
        std::uint64_t activity = ~0ull;  // activityVersion_ then
    };
    void RunHook(HookWalk& walk);
    void RunDue();
    void EndOfFrame();
    const std::vector<Component*>& Order();

    struct Invocation {
        Ref<Component> owner;
        std::string name;
        double due;
        double repeat;  // 0: once
        std::function<void()> call;
        std::uint64_t seq;
        bool cancelled = false;
    };
    struct RunningRoutine {
        Ref<Component> owner;
        Routine routine;
        std::uint64_t id;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };

    Clock clock_;
    std::unique_ptr<SceneLoader> scenes_;
    InputState input_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Invocation> invokes_;
    std::vector<RunningRoutine> routines_;
    std::vector<PendingDestroy> destroys_;
    std::vector<Component*> order_;
    std::uint64_t orderVersion_ = ~0ull;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t activityVersion_ = 0;  // counts objects shown or hidden
    std::uint64_t nextSeq_ = 1;
    bool pendingStarts_ = false;
    int walking_ = 0;  // hook walks in progress over order_
    HookWalk updates_, fixedUpdates_, lateUpdates_;
};

}  // namespace redline
