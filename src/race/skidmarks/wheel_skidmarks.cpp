#include "race/skidmarks/wheel_skidmarks.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "race/skidmarks/skidmarks.h"

namespace redline {
namespace {
// A launch's spin (0.1 to 0.15) leaves a plain grey trail, a locked wheel a black one.
constexpr float kSpinDarkness = 4;
}  // namespace

void WheelSkidmarks::Start() {
    skidCaller = &transform().root().gameObject();
    wheel_col = gameObject().GetComponent<WheelCollider>();
    skidmarks = GameObject::FindObjectOfType<Skidmarks>();
    if (!skidmarks) Log::Debug("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::FixedUpdate() {
    if (!skidmarks || !wheel_col) return;
    WheelHit hit{};  // stays zeroed in the air
    if (!wheel_col->GetGroundHit(hit)) hit = WheelHit{};
    Vector3 velocity = Vector3::zero();
    if (skidCaller)
        if (auto* body = skidCaller->GetComponent<Rigidbody>()) velocity = body->velocity();
    LayMark(hit, velocity, Time::deltaTime());
}

void WheelSkidmarks::LayMark(const WheelHit& hit, Vector3 callerVelocity, float deltaTime) {
    if (!skidmarks) return;
    const float slide = std::fabs(hit.sidewaysSlip);
    const float spin = std::fabs(hit.forwardSlip);
    if (slide > startSlipValue || spin > startSpinValue) {
        // One step ahead of the contact, so the mark meets the tyre when it is drawn.
        const Vector3 point = hit.point + callerVelocity * 2.0f * deltaTime;
        const float intensity = std::max(slide * 0.5f, spin * kSpinDarkness);
        lastSkidmark = skidmarks->AddSkidMark(point, hit.normal, intensity, lastSkidmark);
    } else {
        lastSkidmark = -1;
    }
}

void WheelSkidmarks::Describe(nlohmann::json& fields) const {
    fields["lastSkidmark"] = lastSkidmark;
    fields["startSlipValue"] = startSlipValue;
    fields["startSpinValue"] = startSpinValue;
}

}  // namespace redline
