#pragma once
// Settings a panel passes down to everything under it: a common alpha (for fades), and whether its
// elements take pointer hits and let their buttons be used.

#include "platform/engine/component.h"

namespace redline {

class CanvasGroup final : public Component {
  public:
    [[nodiscard]] float alpha() const { return alpha_; }
    // Limited to 0..1.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;

  private:
    float alpha_ = 1;
};

}  // namespace redline
