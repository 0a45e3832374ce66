#pragma once
// The motion-blur image effect of a camera: while enabled, each frame keeps `amount` of the
// frames before it and smears the picture outwards from its centre over `distance`.

#include "platform/engine/component.h"

namespace redline {

class MotionBlur : public Component {
  public:
    float amount = 0.35f;    // 0..0.95, share of the previous frames kept
    float distance = 0.07f;  // length of the radial smear as a share of the screen

    MotionBlur() = default;
    MotionBlur(const MotionBlur&) = default;

    // The smear the renderer draws this frame: 0 when off.
    [[nodiscard]] float effectiveDistance() const;
    [[nodiscard]] float effectiveAmount() const;
};

}  // namespace redline
