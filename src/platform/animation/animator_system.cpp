/*
 * Holds each registered animator once and evaluates the active, enabled ones every frame.
 */
#include "platform/animation/animator_system.h"

namespace redline {

void AnimatorSystem::Register(Animator& animator) {
    for (auto& a : animators_)
        if (a.get() == &animator) return;
    animators_.emplace_back(animator);
}

void AnimatorSystem::OnTweens() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // Iterates a copy, since an IK hook may call Register and reallocate animators_.
    std::vector<Ref<Animator>> now = animators_;
    for (auto& a : now)
        if (a && a->isActiveAndEnabled()) a->Evaluate();
}

}  // namespace redline
