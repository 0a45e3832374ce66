// The bike's fixed step: lane, speed, body set-up, throttle, then the drivetrain and the wheel pass
// in their fixed order, steering, engine sound and the over-rev penalty.

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "race/bike_control.h"
#include "race/skidmarks/wheel_skidmarks.h"

namespace redline {

namespace {
constexpr int kFrontWheel = 0;
constexpr int kRearWheel = 1;
constexpr float kIdleHoldBrake = 3000;  // N·m on both wheels at closed throttle
constexpr float kGroundedAngularDrag = 10;
constexpr float kAirborneAngularDrag = 1;
constexpr float kAirbornePull = 10000;  // N, pulls a jumping bike back to the road
constexpr Vector3 kAirborneCentre{0, 0.2f, 0};
constexpr float kMinSlip = 1e-4f;  // keeps the rear grip finite when content allows slip 0

void SetSkidWriter(const WheelCollider& c, bool on) {
    if (auto* writer = c.gameObject().GetComponent<WheelSkidmarks>()) writer->SetEnabled(on);
}
}  // namespace

void BikeControl::FixedUpdate() {
    HoldLane();
    speed = bikeBody->velocity().magnitude() * kDisplaySpeedPerMetre;
    PrepareBody();
    accel = RaceStarted() ? 1.0f : accelFwd;
    UpdateBrakeLights();
    if (bikeSetting.automaticGear) SelectGearAutomatically();
    HandleReverse();
    UpdateWantedRPM();

    DriveSample sample;
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) RunWheelPass(i, sample);
    const float torque = UpdateEngineSpeed(sample);
    for (const WheelComponent& w : wheels) {
        if (w.drive) ApplyDriveTorque(w, torque);
        Steer(w);
    }
    UpdateEngineSound();
    ApplyOverRevPenalty();
    // In the step, not the frame: the wheelie decides whether the front wheel counts as touching.
    UpdateWheelie();
}

void BikeControl::HoldLane() {
    const Vector3 p = transform().position();
    transform().SetPosition({MyXPos, p.y, p.z});
}

void BikeControl::PrepareBody() {
    bikeBody->constraints = RigidbodyConstraints::FreezeRotationZ;  // the bike cannot fall over
    bikeBody->centerOfMass = bikeSetting.shiftCentre;
}

void BikeControl::RunWheelPass(int index, DriveSample& sample) {
    WheelComponent& w = wheels[index];
    WheelCollider& c = *w.collider;
    if (w.drive) SampleDriveWheel(w, sample);

    // The bike rolls on its wheel colliders only.
    c.SetEnabled(true);
    if (auto* plain = w.wheel->gameObject().GetComponent<Collider>(); plain && plain != &c)
        plain->SetEnabled(false);

    BrakeAndSlip(index);
    if (index == kRearWheel) {
        const float grip = bikeSetting.stiffness / std::max(slip, kMinSlip);
        c.forwardFriction.stiffness = grip;
        c.sidewaysFriction.stiffness = grip;
    }
    RunNitro();
    SpinWheel(w);
    ApplyGroundContact(index);
}

void BikeControl::BrakeAndSlip(int index) {
    WheelComponent& w = wheels[index];
    WheelCollider& c = *w.collider;
    if (!brake && accel >= 0) {
        c.brakeTorque = accel == 0 ? kIdleHoldBrake : 0.0f;
        slip = Mathf::Lerp(slip, 1, 0.02f);
        w_rotate = w.rotation;
    } else if (accel >= 0 && index != kRearWheel) {
        // The brake input alone does not hold the front wheel.
    } else {
        if (brake && accel > 0)
            slip = Mathf::Lerp(slip, bikeSetting.slipBrake, accel * 0.01f);  // burnout: the tyre loosens
        else
            slip = Mathf::Lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
        wantedRPM = 0;
        c.brakeTorque = bikeSetting.brakePower;
        w.rotation = w_rotate;  // the wheel image stops turning
    }
}

void BikeControl::SpinWheel(WheelComponent& w) {
    float angle = w.rotation + Time::deltaTime() * w.collider->rpm() * 360.0f / 60.0f;
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    w.rotation = angle;
    w.wheel->SetLocalRotation(Quaternion::Euler(angle, 0, 0));
}

void BikeControl::ApplyGroundContact(int index) {
    WheelComponent& w = wheels[index];
    WheelCollider& c = *w.collider;
    const float travel = bikeWheels.setting.Distance;
    const Vector3 p = w.axle->localPosition();
    float y;

    WheelHit hit;
    const bool touching = c.GetGroundHit(hit) && (index == kRearWheel || Wheelie == 0);
    if (touching) {
        UpdateWheelEffects(index, hit);
        const float d = Vector3::Dot(w.wheel->position() - hit.point, transform().up());
        y = Mathf::Clamp(p.y - (d - c.radius), w.startPos.y - travel, w.startPos.y + travel);
        bikeBody->angularDrag = kGroundedAngularDrag;
        grounded = true;
        SetSkidWriter(c, true);
    } else {
        grounded = false;
        SetSkidWriter(c, false);
        StopWheelParticles(index);
        y = w.startPos.y - travel;  // suspension fully extended
        if (!wheels[kFrontWheel].collider->isGrounded() && !wheels[kRearWheel].collider->isGrounded()) {
            bikeBody->centerOfMass = kAirborneCentre;
            bikeBody->angularDrag = kAirborneAngularDrag;
            bikeBody->AddForce(Vector3::down() * kAirbornePull, ForceMode::Force);
        }
    }
    w.axle->SetLocalPosition({p.x, y, p.z});
}

void BikeControl::Steer(const WheelComponent& w) {
    const float limit = bikeSetting.maxSteerAngle;
    float divisor = Mathf::Clamp(speed / limit, 1, limit);
    if (!(divisor > 0)) divisor = 1;  // a non-positive steer limit in content must not give NaN
    w.collider->steerAngle = steer * w.maxSteer / divisor;
}

}  // namespace redline
