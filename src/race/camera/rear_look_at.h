#pragma once
// Orients a rear view: every frame its local rotation looks along (own local position - target's
// local position + `position`). Both nodes are meant to share a parent.
// Placed in no scene of the game.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class RearLookAt : public Component {
  public:
    Ref<Transform> target;
    Vector3 position;  // m, offset added to the look direction

    RearLookAt() = default;
    RearLookAt(const RearLookAt&) = default;

    void Update() override;
};

}  // namespace redline
