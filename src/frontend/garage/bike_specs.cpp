#include "frontend/garage/bike_specs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "race/drivetrain_rules.h"

namespace redline {
namespace {

constexpr float kStep = 0.02f;          // s, the physics step
constexpr float kDisplayPerMs = 2.7f;   // display units per m/s
constexpr float kTorqueBuildUp = 0.9f;  // share of last step's wheel torque carried over
constexpr float kShiftDelay = 0.5f;     // s after an upshift before the next
constexpr float kOverRevMargin = 600;   // rpm past the shift point that costs speed
constexpr int kOverRevTopGear = 4;      // highest gear the over-rev penalty applies to
constexpr float kOverRevFactor = 0.98f;
constexpr float kWattsPerHp = 745.7f;

float RadPerSecond(float rpm) {
    return rpm * 2 * std::numbers::pi_v<float> / 60;
}

float ShiftPointOf(const BikeSetting& s, int gear, float previous) {
    auto i = static_cast<std::size_t>(gear);
    return i < s.ShiftUPRPM_G.size() && s.ShiftUPRPM_G[i] != 0 ? s.ShiftUPRPM_G[i] : previous;
}

}  // namespace

BikeFigures BikeSpecSheet::Measure(const BikeSetting& s, const WheelSetting& wheel, Body body,
                                   std::span<const float> table, float step) {
    BikeFigures f;
    f.grip = s.stiffness;
    const int bands = static_cast<int>(table.size());
    if (bands == 0 || s.gears.size() < 2 || wheel.Radius <= 0) return f;
    auto efficiency = [&](float rpm) {
        return table[static_cast<std::size_t>(drivetrain::EfficiencyBand(rpm, step, bands))];
    };

    // The wheel torque settles at T / (1 - 0.9) = 10 T, so that is what the engine delivers.
    const float torqueGain = 1 / (1 - kTorqueBuildUp);
    for (float rpm = 0; rpm <= drivetrain::kLimiterCutIn; rpm += 10) {
        float hp = torqueGain * s.bikePower * efficiency(rpm) * RadPerSecond(rpm) / kWattsPerHp;
        if (hp > f.peakPowerHp) {
            f.peakPowerHp = hp;
            f.peakPowerRpm = rpm;
        }
    }

    // Both wheels spin up with the bike: each adds I / r² = m / 2 of its mass.
    const float mass = std::max(body.massKg, 1.0f) + std::max(wheel.Weight, 0.0f);
    const int topGear = static_cast<int>(s.gears.size()) - 1;
    int gear = 1;
    float shiftPoint = ShiftPointOf(s, gear, s.shiftUpRPM);
    float nextShift = kShiftDelay;  // the launch itself is an upshift out of neutral
    float v = 0, rpm = 0, wheelTorque = 0;
    for (float t = kStep; t <= kRunSeconds; t += kStep) {
        float ratio = s.gears[static_cast<std::size_t>(gear)];
        float wheelRpm = v / (2 * std::numbers::pi_v<float> * wheel.Radius) * 60;
        rpm = drivetrain::NextEngineSpeed(rpm, wheelRpm, ratio);
        float torque = s.bikePower * ratio * efficiency(rpm);
        wheelTorque = v * kDisplayPerMs < s.LimitForwardSpeed ? torque + kTorqueBuildUp * wheelTorque : 0;
        v += wheelTorque / wheel.Radius / mass * kStep;
        v /= 1 + std::max(body.drag, 0.0f) * kStep;
        if (rpm - shiftPoint > kOverRevMargin && gear <= kOverRevTopGear) v *= kOverRevFactor;
        float display = v * kDisplayPerMs;
        f.topSpeed = std::max(f.topSpeed, display);
        if (f.zeroTo100 == 0 && display >= kAccelTarget) f.zeroTo100 = t;
        if (gear < topGear && rpm >= shiftPoint && t >= nextShift) {
            ++gear;
            rpm = 0;
            nextShift = t + kShiftDelay;
            shiftPoint = ShiftPointOf(s, gear, shiftPoint);
        }
    }
    return f;
}

BikeSpecs BikeSpecSheet::Format(std::string name, const BikeFigures& f, float bestGrip) {
    BikeSpecs out;
    out.CarName = std::move(name);
    out.Power = fmt::format("{:.0f} hp", f.peakPowerHp);
    out.Accel = f.zeroTo100 > 0 ? fmt::format("{:.1f}", f.zeroTo100) : "-";
    out.Speed = fmt::format("{:.0f} km/h", f.topSpeed);
    out.grip = fmt::format("{:.0f}%", bestGrip > 0 ? 100 * f.grip / bestGrip : 0.0f);
    return out;
}

}  // namespace redline
