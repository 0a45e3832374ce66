/*
 * Gives game components their lifecycle switches and passes delayed calls and sequences on to the
 * running engine, which holds their queues. The base per-frame hooks record in `idleHooks_` that a
 * class does not use them, and the engine's hook walks read those bits.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace redline {

Component::Component() = default;
// The lifecycle flags, the idle bits and `gameObject_` are not copied, so a copy of a started
// component goes through its own Awake, OnEnable and Start.
Component::Component(const Component& other)
    : Object(other), typeName_(other.typeName_), cloner_(other.cloner_), enabled_(other.enabled_) {}
Component::~Component() = default;

// An override must not call this base version: the bit would be set and the engine would stop
// calling the override.
void Component::Update() {
    idleHooks_ |= kIdleUpdate;
}
void Component::FixedUpdate() {
    idleHooks_ |= kIdleFixedUpdate;
}
void Component::LateUpdate() {
    idleHooks_ |= kIdleLateUpdate;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject_;
    // Before Awake, or on a hidden object, only the flag changes; `Engine::Awaken` reads it later
    // and calls OnEnable then.
    if (!go || !go->inLiveScene() || !go->activeInHierarchy() || !awoken_) return;
    if (enabled && !onEnableCalled_) {
        onEnableCalled_ = true;
        OnEnable();
        if (!started_) Engine::current().NotePendingStart();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    Engine::current().AddInvoke(*this, std::move(name), delaySeconds, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    // A `repeatSeconds` of 0 or less gives a call that runs once.
    Engine::current().AddInvoke(*this, std::move(name), delaySeconds, repeatSeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    Engine::current().CancelInvoke(*this, name, false);
}
void Component::CancelInvoke() {
    // The empty name is not compared, because `true` selects every call of this component.
    Engine::current().CancelInvoke(*this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::current().IsInvoking(*this, name, false);
}
bool Component::IsInvoking() const {
    return Engine::current().IsInvoking(*this, {}, true);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::current().AddRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    Engine::current().StopRoutine(*this, handle, false);
}
void Component::StopAllCoroutines() {
    Engine::current().StopRoutine(*this, {}, true);
}

}  // namespace redline
