#pragma once
// A small component on a bike that finds its bike's BikeControl when it starts. It draws nothing;
// the race dashboard is the race controller's.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class BikeControl;

class BikeHUDController : public Component {
  public:
    Ref<BikeControl> bikeControl;  // found at start

    BikeHUDController() = default;
    BikeHUDController(const BikeHUDController&) = default;

    void Start() override;
};

}  // namespace redline
