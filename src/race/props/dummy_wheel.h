#pragma once
// A decorative wheel that spins with a bike's speed.
// Placed in no scene of the game.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class BikeControl;

class DummyWheel : public Component {
  public:
    // Degrees per second per unit of display speed.
    static constexpr float kDegreesPerSpeed = 30;

    Ref<BikeControl> BikeScript;  // the bike whose speed drives it

    DummyWheel() = default;
    DummyWheel(const DummyWheel&) = default;

    void Update() override;
};

}  // namespace redline
