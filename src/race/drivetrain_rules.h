#pragma once
// The drivetrain's pure rules: how a launch and an upshift are graded against the engine speed, how
// the engine speed follows the driven wheel (with its limiter), and which torque band applies.

#include "race/shift_type.h"

namespace redline::drivetrain {

inline constexpr float kStartReferenceRPM = 3500;  // rpm: every bike launches against this
// Grading windows, rpm either side of the reference or the shift point: perfect is exclusive,
// good inclusive; a start is late only beyond its own, wider threshold over the reference.
inline constexpr float kStartPerfectRPM = 400;
inline constexpr float kStartGoodRPM = 450;
inline constexpr float kStartLateBeyondRPM = 800;
inline constexpr float kShiftPerfectRPM = 100;
inline constexpr float kShiftGoodRPM = 250;
inline constexpr float kLimiterCutIn = 5200;  // rpm: above this the limiter cuts in
inline constexpr float kLimiterDrop = 5000;   // rpm: where the limiter throws the engine back

[[nodiscard]] ShiftType GradeStart(float motorRPM);
[[nodiscard]] ShiftType GradeShift(float motorRPM, float shiftUpRPM);
// A missed start or shift (early or late) costs the bike 5 % of its velocity.
[[nodiscard]] constexpr bool CostsSpeed(ShiftType grade) {
    return grade == ShiftType::EarlyShift || grade == ShiftType::LateShift;
}

// Share of the way the engine speed goes towards the driven wheel's (|wheel rpm × ratio|) each step.
inline constexpr float kEngineFollow = 0.05f;

// Engine speed after one physics step: 5 % of the way towards |wheel rpm × ratio|, limited.
[[nodiscard]] float NextEngineSpeed(float motorRPM, float wheelRPM, float ratio);
// Torque band of an engine speed: bands of `bandWidth` rpm, limited to 0..bandCount-1.
[[nodiscard]] int EfficiencyBand(float motorRPM, float bandWidth, int bandCount);

}  // namespace redline::drivetrain
