#include "race/skidmarks/wheel_skidmarks.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "race/skidmarks/skidmarks.h"

namespace redline {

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
    if (slide > startSlipValue) {
        // One step ahead of the contact, so the mark meets the tyre when it is drawn.
        const Vector3 point = hit.point + callerVelocity * 2.0f * deltaTime;
        lastSkidmark = skidmarks->AddSkidMark(point, hit.normal, slide * 0.5f, lastSkidmark);
    } else {
        lastSkidmark = -1;
    }
}

void WheelSkidmarks::Describe(nlohmann::json& fields) const {
    fields["lastSkidmark"] = lastSkidmark;
    fields["startSlipValue"] = startSlipValue;
}

}  // namespace redline
