#pragma once
// A slow turntable for a backdrop: turns about the world vertical through its own position.

#include "platform/engine/component.h"

namespace redline {

class rotateAround : public Component {
  public:
    static constexpr float kDegreesPerSecond = 0.2f;

    rotateAround() = default;
    rotateAround(const rotateAround&) = default;

    void Update() override;
};

}  // namespace redline
