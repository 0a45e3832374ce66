/*
 * Gives game code the wheel's ground contact and visible pose from the state the last step left
 * behind, and stores its sub-step settings; nothing is simulated here.
 */
#include "platform/physics/wheel_collider.h"

#include <algorithm>

#include "platform/engine/transform.h"

namespace redline {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // Taken from the tracked reference, which gives null once the ground collider is gone.
    hit.collider = hitCollider_.get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    // Negative travel means no step has run yet; the wheel then shows fully extended.
    float travel = travel_ < 0 ? std::max(suspensionDistance, 0.0f) : travel_;
    position = t.TransformPoint(center) - t.up() * travel;
    // Steering comes before spin in the product, so the wheel rolls about its steered axle.
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    substepSpeed_ = std::max(speedThreshold, 0.0f);
    substepsBelow_ = std::clamp(stepsBelowThreshold, 1, 100);
    substepsAbove_ = std::clamp(stepsAboveThreshold, 1, 100);
}

}  // namespace redline
