/*
 * Drives the game frame by frame: it moves the clock, runs component hooks and systems in a fixed
 * order, then carries out queued destroys. Hook walks go over a cached component list that is
 * rebuilt when version counters show that the hierarchy or an object's visibility changed.
 * Sequences, delayed calls and destroys wait in vectors; cancelling only marks an entry, and
 * RunDue erases marked ones after its loops, so hooks may start or stop work at any time.
 * Components are freed in EndOfFrame, which lets raw pointers stay valid through a frame's walks.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace redline {
namespace {
Engine* gCurrent = nullptr;
// Summed frame times can fall just short of a round value: something due at 0.06 must still run
// when the clock reads 0.0599999999.
constexpr double kTimeSlack = 1e-6;  // see routine.cpp
}  // namespace

namespace detail {
double RoutineGameTime() {
    return Engine::current().clock().time;
}
// This time ignores `timeScale` but is still built from capped frame deltas, so it can lag behind
// `realtimeSinceStartup`.
double RoutineRealTime() {
    return Engine::current().clock().unscaledTime;
}
std::uint64_t RoutineFrame() {
    return Engine::current().clock().frameCount;
}
}  // namespace detail

Engine::Engine()
    : updates_{&Component::Update, Component::kIdleUpdate, {}},
      fixedUpdates_{&Component::FixedUpdate, Component::kIdleFixedUpdate, {}},
      lateUpdates_{&Component::LateUpdate, Component::kIdleLateUpdate, {}} {
    if (gCurrent) Log::Error("a second engine was made while one runs; the new one takes over");
    // Set before the loader is made, so that code run from there can already call `current()`.
    gCurrent = this;
    scenes_ = std::make_unique<SceneLoader>();
}

Engine::~Engine() {
    // Scenes go first, while the queues, the systems and `gCurrent` still stand for whatever the
    // unloading calls.
    scenes_->UnloadAll();
    routines_.clear();
    invokes_.clear();
    systems_.clear();
    scenes_.reset();
    // A newer engine may have taken over; its pointer must survive this one's end.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
    if (!gCurrent) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::exists() {
    return gCurrent != nullptr;
}

bool Engine::Boot(std::string_view sceneName) {
    if (!scenes_->LoadScene(sceneName)) return false;
    // Carries out the queued load without a frame: the clock does not move and no hook phase runs.
    scenes_->EndOfFrame();
    return true;
}

void Engine::Advance(double seconds, double frameSeconds) {
    // Rounds to the nearest count: 1 s at 1/60 s gives 60 frames even if the quotient is 59.999,
    // and 0.02 s gives 1.
    const auto frames = std::lround(seconds / frameSeconds);
    for (int i = 0; i < frames; ++i) Frame(frameSeconds);
}

// ---- the frame ----

void Engine::Frame(double realDelta) {
    Clock& c = clock_;
    ++c.frameCount;
    c.realtimeSinceStartup += realDelta;
    // With a cap of 0.1 and a `timeScale` of 0.5, a stall of 2 s adds 2 to `realtimeSinceStartup`,
    // 0.1 to `unscaledTime` and 0.05 to `time`. A negative delta counts as 0.
    double dt = std::clamp(realDelta, 0.0, c.maximumDeltaTime);
    c.unscaledDeltaTime = dt;
    c.unscaledTime += dt;
    c.deltaTime = dt * c.timeScale;
    c.time += c.deltaTime;

    input_.BeginFrame();
    ForEachSystem([](EngineSystem& s) { s.OnInput(); });
    RunFixedSteps();
    // Needed besides the flush in each fixed step: a short frame may hold no step, and the last
    // step may have made new components.
    RunStarts();
    RunHook(updates_);
    RunDue();
    ForEachSystem([](EngineSystem& s) { s.OnTweens(); });
    RunHook(lateUpdates_);
    ForEachSystem([](EngineSystem& s) { s.OnRender(); });
    EndOfFrame();
}

const std::vector<Component*>& Engine::Order() {
    // During a hook walk the old list stays: rebuilding it would move it under the walk.
    if (orderVersion_ == hierarchyVersion_ || walking_ > 0) return order_;
    order_.clear();
    for (Scene* s : scenes_->loaded()) {
        if (!s->isAwake()) continue;
        for (const auto& root : s->roots())
            root->Walk([&](GameObject& o) {
                for (std::size_t i = 1; i < o.components().size(); ++i)
                    order_.push_back(o.components()[i].get());
                return true;
            });
    }
    // Later changes raise `hierarchyVersion_` past this value, which makes the next call outside a
    // walk rebuild the list.
    orderVersion_ = hierarchyVersion_;
    return order_;
}

void Engine::RunStarts() {
    if (!pendingStarts_) return;
    // Cleared before the loop, so that a Start which enables another component raises it again for
    // the next flush.
    pendingStarts_ = false;
    // A copy, because a Start may change the hierarchy and a nested call of Order() would then
    // rebuild the original. A component skipped here raises the flag again when it is next enabled
    // or shown.
    std::vector<Component*> list = Order();
    for (Component* c : list) {
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunHook(HookWalk& walk) {
    // No copy: the list is not remade while it is walked (see Order), and components are deleted
    // only at the end of the frame; ones made during the walk wait for their Start anyway.
    const std::vector<Component*>& order = Order();
    // A nested walk must not remake a list that an outer walk may be reading; if its list is
    // stale, it goes over the full order instead.
    if ((walk.version != orderVersion_ || walk.activity != activityVersion_) && walking_ == 0) {
        walk.list.clear();
        for (Component* c : order)
            if ((c->idleHooks_ & walk.idleBit) == 0 && c->gameObject_->activeInHierarchy())
                walk.list.push_back(c);
        walk.version = orderVersion_;
        walk.activity = activityVersion_;
    }
    const bool filtered = walk.version == orderVersion_ && walk.activity == activityVersion_;
    const std::vector<Component*>& list = filtered ? walk.list : order;
    const std::uint64_t activity = activityVersion_;
    bool foundIdle = false;
    auto visit = [&](Component* c) {
        // Checked again for each component, since an earlier hook may have disabled or hidden it,
        // and the full order also holds idle ones.
        if ((c->idleHooks_ & walk.idleBit) != 0 || !c->started_ || !c->isActiveAndEnabled()) return;
        (c->*walk.hook)();
        foundIdle = foundIdle || (c->idleHooks_ & walk.idleBit) != 0;
    };
    ++walking_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        visit(list[i]);
        if (filtered && activityVersion_ != activity) {
            // A hook showed or hid an object: the list lacks what was hidden when it was made, so
            // the rest of this walk goes over every component.
            auto rest = std::find(order.begin(), order.end(), list[i]);
            // With order A B C D and C hidden, the list is A B D. If B shows C, the walk goes on
            // with C and D, so nobody is called twice; a shown object that stands before B waits
            // for the next walk.
            if (rest != order.end())
                for (++rest; rest != order.end(); ++rest) visit(*rest);
            break;
        }
    }
    --walking_;
    // Components that proved idle on this call leave the list at once, without a rebuild. After an
    // unfiltered walk their bits are enough, as `visit` and the next rebuild skip them.
    if (foundIdle && walking_ == 0 && filtered)
        std::erase_if(walk.list, [&](const Component* c) { return (c->idleHooks_ & walk.idleBit) != 0; });
}

void Engine::RunFixedSteps() {
    Clock& c = clock_;
    // At 60 frames a second and steps of 0.02 s, the first frame (0.0167) runs no step and the
    // second (0.0333) runs one; six frames hold five steps. The delta cap in Frame bounds how many
    // steps a stall can cause.
    while (c.fixedTime + c.fixedDeltaTime <= c.time + kTimeSlack) {
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        RunStarts();
        RunHook(fixedUpdates_);
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(c.fixedDeltaTime); });
        ++c.fixedSteps;
        c.inFixedStep = false;
    }
}

void Engine::RunDue() {
    // Sequences: only those running when the pass began; new ones already ran to their first wait.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Entries are only marked during this loop, so indexes below `n` stay valid while new
        // sequences are appended.
        if (routines_[i].cancelled) continue;
        Component* owner = routines_[i].owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            routines_[i].cancelled = true;
            continue;
        }
        // Moved out while it runs: a step that starts another sequence can make the vector
        // reallocate, which would move this one under its own feet. For the same reason the entry
        // is found by index again afterwards.
        Routine running = std::move(routines_[i].routine);
        bool done = running.Step();
        routines_[i].routine = std::move(running);
        // Only ever sets the mark, so a stop requested during the step is kept.
        if (done) routines_[i].cancelled = true;
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.cancelled; });

    // Delayed calls due at the new game time, earliest first.
    double now = clock_.time + kTimeSlack;
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.due <= now) due.emplace_back(inv.due, inv.seq);
    // Equal due times fall back to `seq`, so calls due together run in the order they were added.
    std::sort(due.begin(), due.end());
    for (const auto& [when, seq] : due) {
        // Looked up anew each time, because an earlier call may have added entries and moved the
        // vector, or cancelled this one.
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [s = seq](const Invocation& i) { return i.seq == s; });
        if (it == invokes_.end() || it->cancelled) continue;
        if (!it->owner) {
            it->cancelled = true;
            continue;
        }
        // The call is copied and its entry updated before it runs, since it may grow `invokes_`
        // and leave `it` dangling. A repeating call can also cancel itself this way.
        std::function<void()> call = it->call;
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        // Runs at most once per frame for each entry: one due at 1.00 that repeats every 0.01 runs
        // once at 1.02, is due at 1.01 and runs again next frame.
        call();
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

void Engine::EndOfFrame() {
    double now = clock_.time + kTimeSlack;
    std::vector<Ref<Object>> ready;
    for (auto& d : destroys_)
        if (d.due <= now) ready.push_back(d.target);
    // Removed before any hook runs, so a destroy queued by OnDestroy waits for the end of the next
    // frame.
    std::erase_if(destroys_, [&](const PendingDestroy& d) { return d.due <= now; });
    for (auto& r : ready) {
        Object* o = r.get();
        // Already gone, for example as a child of an object destroyed earlier in this loop.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(*go);
        else if (auto* comp = dynamic_cast<Component*>(o))
            DestroyNow(*comp);
    }
    // After the destroys, so objects due now are gone before a queued scene load.
    scenes_->EndOfFrame();
}

// ---- lifecycle ----

void Engine::Awaken(GameObject& root) {
    root.Walk([&](GameObject& o) {
        if (!o.activeInHierarchy()) return true;
        // The size is read on each turn, because Awake may add components to this same object.
        for (std::size_t i = 1; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake also runs on disabled components, and may itself disable the component or hide
            // the object, so both are checked after it.
            if (c->enabled_ && o.activeInHierarchy() && !c->onEnableCalled_) {
                c->onEnableCalled_ = true;
                c->OnEnable();
                if (!c->started_) pendingStarts_ = true;
            }
        }
        return true;
    });
}

void Engine::Deactivate(GameObject& root) {
    root.Walk([&](GameObject& o) {
        // The active flags must be changed before this call: only objects that now read as
        // inactive are handled.
        if (o.activeInHierarchy()) return true;
        for (std::size_t i = 1; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            // Sequences end here for good, while delayed calls stay queued. `enabled_` is left
            // alone, so Awaken calls OnEnable when the object is shown again.
            StopRoutine(*c, {}, true);
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
        }
        return true;
    });
}

void Engine::DestroyNow(Component& c) {
    GameObject& go = c.gameObject();
    if (go.inLiveScene()) {
        // The flag keeps the pair matched: OnDisable runs only if OnEnable did, and OnDestroy only
        // after Awake.
        if (c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
    }
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Frees the component, so `c` must not be used past this point.
            list.erase(it);
            break;
        }
    MarkHierarchyDirty();
}

void Engine::DestroyNow(GameObject& go) {
    if (go.inLiveScene()) {
        // Children before their parent, so a parent's OnDestroy still finds its state intact.
        std::vector<GameObject*> postOrder;
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            for (auto& child : o.children_) collect(*child);
            postOrder.push_back(&o);
        };
        collect(go);
        // Hooks run for the whole subtree before anything is freed, so each one can still reach
        // the other objects in it.
        for (GameObject* o : postOrder)
            for (std::size_t i = 1; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->onEnableCalled_) {
                    c->onEnableCalled_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
            }
    }
    // Takes the object out of its parent or scene first and holds it, so the tree no longer
    // contains it when it is deleted.
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = go.parent_) {
        owned = p->Release(go);
    } else if (Scene* s = go.scene_) {
        for (auto it = s->roots_.begin(); it != s->roots_.end(); ++it)
            if (it->get() == &go) {
                owned = std::move(*it);
                s->roots_.erase(it);
                break;
            }
    }
    MarkHierarchyDirty();
    owned.reset();
}

void Engine::QueueDestroy(Object& object, float delaySeconds) {
    // The delay counts in game time and stands still while `timeScale` is 0. Zero or a negative
    // delay means the end of the current frame.
    destroys_.push_back({Ref<Object>(&object), clock_.time + std::max(0.0f, delaySeconds)});
}

void Engine::NotifySceneLoaded(Scene& scene) {
    // Copied because a hook may change the hierarchy. Only Awake is required, so a component can
    // get this call before its Start.
    std::vector<Component*> list = Order();
    for (Component* c : list)
        if (c->awoken_ && c->isActiveAndEnabled()) c->OnSceneLoaded(scene);
}

void Engine::SetApplicationPaused(bool paused) {
    std::vector<Component*> list = Order();
    for (Component* c : list)
        if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

// ---- delayed calls and sequences ----

std::uint64_t Engine::AddInvoke(Component& owner, std::string name, double delay, double repeat,
                                std::function<void()> call) {
    // Sequences draw from the same counter, so numbers are unique across both and grow with the
    // order of adding.
    std::uint64_t seq = nextSeq_++;
    // With no delay, a call added in Update runs later in the same frame; one added in LateUpdate
    // or by another delayed call waits for the next.
    invokes_.push_back({Ref<Component>(&owner), std::move(name), clock_.time + std::max(0.0, delay),
                        std::max(0.0, repeat), std::move(call), seq});
    return seq;
}

void Engine::CancelInvoke(const Component& owner, std::string_view name, bool all) {
    // Marks only, as this may be called from inside RunDue, whose iterators an erase would break.
    for (auto& inv : invokes_)
        if (inv.owner.get() == &owner && (all || inv.name == name)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, std::string_view name, bool any) const {
    // A call that runs once is marked before it starts, so from inside itself it no longer counts
    // as waiting.
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.owner.get() == &owner && (any || inv.name == name)) return true;
    return false;
}

RoutineHandle Engine::AddRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("StartCoroutine: \"" + owner.gameObject().name +
                   "\" is inactive; the sequence does not start");
        return {};
    }
    // Runs to the first wait before it is stored; a sequence that ends there takes no entry and
    // gives an empty handle.
    if (routine.Step()) return {};
    std::uint64_t id = nextSeq_++;
    routines_.push_back({Ref<Component>(&owner), std::move(routine), id});
    return {id};
}

void Engine::StopRoutine(const Component& owner, RoutineHandle handle, bool all) {
    for (auto& r : routines_)
        if (r.owner.get() == &owner && (all || r.id == handle.id)) r.cancelled = true;
}

}  // namespace redline
