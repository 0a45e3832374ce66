#pragma once
// Chooses which of several bikes the chase camera follows and the keyboard drives. Bound to
// interface buttons ("CurrentBikeActive(n)"); nothing in the race calls it.
// Placed in no scene of the game.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class BikeSwitch : public Component {
  public:
    std::vector<Ref<GameObject>> Bikes;
    Ref<GameObject> MyCamera;  // carries the BikeCamera

    BikeSwitch() = default;
    BikeSwitch(const BikeSwitch&) = default;

    void CurrentBikeActive(int current);
};

}  // namespace redline
