#pragma once
// The motion-blur image effect of a camera: while enabled, the picture is smeared outwards from its
// centre over `distance`. The smear is made within each frame: a share of earlier frames kept in
// the picture showed as copies of whatever moved across it, the more the slower the frames came.

#include "platform/engine/component.h"

namespace redline {

class MotionBlur : public Component {
  public:
    float distance = 0.07f;  // length of the radial smear as a share of the screen

    MotionBlur() = default;
    MotionBlur(const MotionBlur&) = default;

    // The smear the renderer draws this frame: 0 when off.
    [[nodiscard]] float effectiveDistance() const;
};

}  // namespace redline
