#pragma once
// Pins the demo riders' hands and feet to their bike's grips and pegs in the IK pass (the game's
// own rider component does this on the race bikes).

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace redline {

class DemoRiderGrip : public Component {
  public:
    Ref<Transform> rightHand, leftHand, rightFoot, leftFoot;

    void OnAnimatorIK(int layer) override;
};

}  // namespace redline
