/*
 * Limits the smear to 0..0.5 while the effect is on.
 */
#include "platform/render/motion_blur.h"

#include "platform/engine/math.h"

namespace redline {

float MotionBlur::effectiveDistance() const {
    return isActiveAndEnabled() ? Mathf::Clamp(distance, 0, 0.5f) : 0;
}

}  // namespace redline
