#pragma once
// Lays skid marks for the wheel collider on its object: every physics step in which the tyre
// slides sideways past `startSlipValue`, or spins or locks past `startSpinValue`, one section
// chained to the one before. The bike's physics step enables the writer while the wheel touches
// the ground and disables it otherwise.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Skidmarks;
class WheelCollider;
struct WheelHit;

class WheelSkidmarks : public Component {
  public:
    Ref<GameObject> skidCaller;   // root of the wheel's hierarchy: the bike
    float startSlipValue = 0.4f;  // rad of sideways slip above which marks are laid
    // Forward slip above which marks are laid: a drag launch spins the rear tyre to about 0.15,
    // a locked wheel reads 1.
    float startSpinValue = 0.1f;
    Ref<Skidmarks> skidmarks;  // the scene's holder, found at start
    int lastSkidmark = -1;     // section number this writer added last, -1: no open trail
    Ref<WheelCollider> wheel_col;

    WheelSkidmarks() = default;
    WheelSkidmarks(const WheelSkidmarks&) = default;

    void Start() override;
    void FixedUpdate() override;
    void Describe(nlohmann::json& fields) const override;

    // One step's work on a ground hit (zeroed in the air): a section one step ahead of the contact
    // while the tyre slides, else the end of the trail.
    void LayMark(const WheelHit& hit, Vector3 callerVelocity, float deltaTime);
};

}  // namespace redline
