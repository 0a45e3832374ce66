#pragma once
// Marker nodes on a bike that the rider's hands and feet are pinned to; each optional.

#include "platform/engine/object.h"

namespace redline {

class Transform;

struct IKPointsClass {
    Ref<Transform> rightHand;  // handlebar grips
    Ref<Transform> leftHand;
    Ref<Transform> rightFoot;  // foot pegs
    Ref<Transform> leftFoot;
};

}  // namespace redline
