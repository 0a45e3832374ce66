/*
 * Clamps a group's alpha; NaN, unequal even to itself, becomes 0.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine/math.h"

namespace redline {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = alpha == alpha ? Mathf::Clamp01(alpha) : 0.0f;
}

}  // namespace redline
