#pragma once
// A background figure or vehicle that picks up pace and then runs along the track. Its pace is per
// frame, not per second, so how far it gets depends on the frame rate.

#include "platform/engine/component.h"

namespace redline {

class Runner : public Component {
  public:
    float speed = 0.01f;     // m per frame
    float acceleration = 1;  // m per frame, gained per second until speed reaches 1

    Runner() = default;
    Runner(const Runner&) = default;

    void Update() override;
};

}  // namespace redline
