#pragma once
// The rider's body pose from the animator's parameters: tucks lower as "speed" rises, leans into
// "right", and sits up when not "grounded". The limbs are left to the IK goals.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace redline {

class RiderPose : public Component {
  public:
    Ref<Transform> spine;
    Ref<Transform> head;
    float uprightLean = 28;  // degrees forward at a standstill
    float tuckLean = 52;     // degrees forward at full speed
    float tuckSpeed = 180;   // display speed of the full tuck

    RiderPose() = default;
    RiderPose(const RiderPose&) = default;

    void Update() override;
};

}  // namespace redline
