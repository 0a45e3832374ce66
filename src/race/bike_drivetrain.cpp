// Drivetrain of the bike: gear box and grading, automatic gears, reverse, throttle demand, drive
// wheel sampling, nitro, engine speed and torque, drive torque and the over-rev penalty.

#include <fmt/format.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "race/bike_control.h"
#include "race/drivetrain_rules.h"

namespace redline {

namespace {
constexpr float kShiftUpDelay = 0.5f;    // s of level time after an accepted upshift
constexpr float kShiftDownDelay = 0.1f;  // s after a downshift
constexpr float kMissedGradeFactor = 0.95f;
constexpr float kOverRevMargin = 600;  // rpm over the shift point
constexpr int kOverRevTopGear = 4;     // a fixed gear number, not derived from the ratios
constexpr float kOverRevFactor = 0.98f;
constexpr float kOverSpeedBrake = 2000;  // N·m

// Runs from 0 up to `length` and back as t grows.
float PingPong(float t, float length) {
    const float period = 2 * length;
    const float r = t - std::floor(t / period) * period;
    return length - std::fabs(r - length);
}

void EaseEmission(const Ref<ParticleSystem>& p, float target, float t) {
    if (p) p->emissionRate = Mathf::Lerp(p->emissionRate, target, t);
}
}  // namespace

float BikeControl::LevelTime() const {
    return Time::timeSinceLevelLoad();
}

bool BikeControl::RaceStarted() const {
    return race && race->HasRaceStarted();
}

float BikeControl::GearRatio() const {
    if (currentGear < 0 || currentGear >= static_cast<int>(bikeSetting.gears.size())) return 0;
    return bikeSetting.gears[currentGear];
}

void BikeControl::ScaleBodyVelocity(float factor) {
    if (bikeBody) bikeBody->SetVelocity(bikeBody->velocity() * factor);
}

void BikeControl::CheckStart() {
    const ShiftType grade = drivetrain::GradeStart(motorRPM);
    if (drivetrain::CostsSpeed(grade)) ScaleBodyVelocity(kMissedGradeFactor);
    if (race) race->BikeStarted(grade);
}

void BikeControl::ShiftUp() {
    if (!isAIBike && currentGear >= 1 && currentGear < TopGear()) {
        Log::Debug(fmt::format("Shifted at {} ::{}", motorRPM - bikeSetting.shiftUpRPM, motorRPM));
        const ShiftType grade = drivetrain::GradeShift(motorRPM, bikeSetting.shiftUpRPM);
        if (drivetrain::CostsSpeed(grade)) ScaleBodyVelocity(kMissedGradeFactor);
        if (race) race->GearShifted(grade);
    }
    // The clutch drops the engine on every press, accepted or not.
    motorRPM = 0;
    if (LevelTime() < shiftDelay) return;

    if (currentGear < TopGear()) {
        if (bikeSounds.switchGear && !bikeSounds.switchGear->isPlaying() && currentGear != 0)
            bikeSounds.switchGear->Play();
        if (!bikeSetting.automaticGear && currentGear == 0) {
            // From gear 0 outside neutral a press first selects neutral.
            if (NeutralGear) {
                currentGear = 1;
                NeutralGear = false;
            } else {
                NeutralGear = true;
            }
        } else {
            currentGear += 1;
        }
        shiftDelay = LevelTime() + kShiftUpDelay;
        shiftTime = 1;
    }
    const auto& points = bikeSetting.ShiftUPRPM_G;
    if (currentGear < static_cast<int>(points.size()) && points[currentGear] != 0)
        bikeSetting.shiftUpRPM = points[currentGear];
    SetShiftRegien();
    if (!isAIBike && race) race->SetGearText(currentGear);
}

void BikeControl::SetShiftRegien() {
    if (isAIBike) return;
    Log::Debug(fmt::format("Shift{}", currentGear));
    if (race) race->ShiftPointChanged(bikeSetting.shiftUpRPM);
}

void BikeControl::ShiftDown() {
    if (LevelTime() < shiftDelay) return;
    if (currentGear < 1 && !NeutralGear) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->Play();
    if (!bikeSetting.automaticGear) {
        if (currentGear == 0) {
            NeutralGear = false;  // neutral to reverse
        } else if (currentGear == 1) {
            if (!NeutralGear) {
                currentGear = 0;
                NeutralGear = true;
            }
        } else {
            currentGear -= 1;
        }
    } else if (currentGear > 0) {
        currentGear -= 1;
    }
    shiftTime = 2;
    shiftDelay = LevelTime() + kShiftDownDelay;
}

void BikeControl::SelectGearAutomatically() {
    // The first rule whose gear and throttle match decides, even when its speed test then fails.
    if (currentGear == 1 && accel < 0) {
        if (speed < 1) ShiftDown();
    } else if (currentGear == 0 && accel > 0) {
        if (speed < 5) ShiftUp();
    } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
        ShiftUp();
    }
}

void BikeControl::HandleReverse() {
    if (speed < 1) Backward = true;
    if (currentGear == 0 && Backward) {
        if (speed < -10 * GearRatio()) accel = -accel;
    } else {
        Backward = false;
    }
}

void BikeControl::UpdateWantedRPM() {
    wantedRPM = 0.9f * wantedRPM + 0.1f * 5000 * accel;
}

void BikeControl::SampleDriveWheel(const WheelComponent& w, DriveSample& sample) {
    if (NeutralGear) {
        sample.sum += bikeSetting.idleRPM * 2 * accel;
    } else if (brake && currentGear <= 1) {
        sample.sum += accel * bikeSetting.idleRPM;
        // Burnout: the centre of mass rocks along the bike while the rear wheel is held.
        // On level time, which counts steps: game time since the program started would rock it
        // differently in every run.
        bikeSetting.shiftCentre.z = sample.sum > 1 ? PingPong(LevelTime() * accel * 10, 0.5f) - 0.25f : 0.0f;
    } else {
        sample.sum += w.collider->rpm();
    }
    sample.count += 1;
}

void BikeControl::RunNitro() {
    const float dt = Time::deltaTime();
    const BikeSetting& s = bikeSetting;
    const Ref<AudioSource>& sound = bikeSounds.nitro;
    if (shift && shifmotor && RaceStarted() && speed > 10) {
        Log::Debug("Shift Te Motor");
        shifting = true;
        if (powerShift == 0) shifmotor = false;
        powerShift = Mathf::MoveTowards(powerShift, 0, 20 * dt);
        if (sound) {
            sound->SetVolume(Mathf::Lerp(sound->volume(), 1, 10 * dt));
            if (!sound->isPlaying()) sound->Play();
        }
        curTorque = powerShift > 0 ? s.shiftPower : s.bikePower;
        const float rate = powerShift > 0 ? 50.0f : 0.0f;
        EaseEmission(bikeParticles.shiftParticle1, rate, 10 * dt);
        EaseEmission(bikeParticles.shiftParticle2, rate, 10 * dt);
    } else {
        shifting = false;
        if (powerShift > 20) shifmotor = true;
        if (sound) {
            sound->SetVolume(Mathf::MoveTowards(sound->volume(), 0, 2 * dt));
            if (sound->volume() == 0) sound->Stop();
        }
        powerShift = Mathf::MoveTowards(powerShift, 100, dt);
        curTorque = s.bikePower;
        EaseEmission(bikeParticles.shiftParticle1, 0, 10 * dt);
        EaseEmission(bikeParticles.shiftParticle2, 0, 10 * dt);
    }
}

float BikeControl::UpdateEngineSpeed(const DriveSample& sample) {
    float s = sample.sum;
    if (sample.count >= 2) s /= static_cast<float>(sample.count);
    motorRPM = drivetrain::NextEngineSpeed(motorRPM, s, GearRatio());
    const int band =
        drivetrain::EfficiencyBand(motorRPM, efficiencyTableStep, static_cast<int>(efficiencyTable.size()));
    return curTorque * GearRatio() * efficiencyTable[band];
}

void BikeControl::ApplyDriveTorque(const WheelComponent& w, float torque) {
    WheelCollider& c = *w.collider;
    const BikeSetting& s = bikeSetting;
    if (std::fabs(c.rpm()) > std::fabs(wantedRPM) || brake || accel == 0 || NeutralGear) {
        c.motorTorque = 0;
    } else if ((speed < s.LimitForwardSpeed && currentGear > 0) ||
               (speed < s.LimitBackwardSpeed && currentGear == 0)) {
        // Builds up over the steps towards ten times the torque of one step.
        c.motorTorque = torque + 0.9f * c.motorTorque;
    } else {
        c.motorTorque = 0;
        c.brakeTorque = kOverSpeedBrake;
    }
}

void BikeControl::ApplyOverRevPenalty() {
    if (motorRPM - bikeSetting.shiftUpRPM > kOverRevMargin && currentGear <= kOverRevTopGear)
        ScaleBodyVelocity(kOverRevFactor);
}

}  // namespace redline
