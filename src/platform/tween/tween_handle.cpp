/*
 * Each setter looks its tween up by id again and writes into the state that TweenSystem owns. The
 * handle keeps no pointer, because that state is freed at the end of the pass that finds it over.
 */
#include "platform/tween/tween_handle.h"

namespace redline {

TweenState* TweenHandle::State() const {
    if (id_ == 0 || !Engine::exists()) return nullptr;
    auto* system = Engine::current().FindSystem<TweenSystem>();
    return system ? system->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* t = State()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenState* t = State()) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetFrom(float value) {
    return SetFrom(Vector3(value, value, value));
}

// Multiplying by an eased fraction of 0 leaves exactly `from`, so the target shows the start value
// now. hasFrom then stops Step from reading another start when the delay ends.
TweenHandle& TweenHandle::SetFrom(Vector3 value) {
    if (TweenState* t = State()) {
        t->from = value;
        t->hasFrom = true;
        t->Apply(0);
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (TweenState* t = State()) t->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> call) {
    if (TweenState* t = State()) t->onComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int cycles, LoopType type) {
    if (TweenState* t = State()) {
        t->loops = cycles;
        t->loopType = type;
    }
    return *this;
}

bool TweenHandle::IsRunning() const {
    return State() != nullptr;
}

// Only marks the tween; the next OnTweens pass erases it, and onComplete does not run.
void TweenHandle::Cancel() {
    if (TweenState* t = State()) t->over = true;
}

}  // namespace redline
