#pragma once
// Runs every active animator's pass once per frame. It joins the loop in the phase after the
// updates and delayed calls and before LateUpdate, where animation sits in the frame, so late
// updates see the posed figure.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

namespace redline {

class AnimatorSystem : public EngineSystem {
  public:
    void Register(Animator& animator);
    void OnTweens() override;

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace redline
