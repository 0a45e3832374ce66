#include "race/drivetrain_rules.h"

#include <algorithm>
#include <cmath>

namespace redline::drivetrain {

ShiftType GradeStart(float motorRPM) {
    const float off = motorRPM - kStartReferenceRPM;
    const float d = std::fabs(off);
    if (d <= kStartGoodRPM) return d < kStartPerfectRPM ? ShiftType::PerfectShift : ShiftType::GoodShift;
    // Lateness has its own, wider threshold: a start up to 800 rpm over still counts as early.
    return off > kStartLateBeyondRPM ? ShiftType::LateShift : ShiftType::EarlyShift;
}

ShiftType GradeShift(float motorRPM, float shiftUpRPM) {
    const float off = motorRPM - shiftUpRPM;
    const float d = std::fabs(off);
    if (d <= kShiftGoodRPM) return d < kShiftPerfectRPM ? ShiftType::PerfectShift : ShiftType::GoodShift;
    return off > kShiftGoodRPM ? ShiftType::LateShift : ShiftType::EarlyShift;
}

float NextEngineSpeed(float motorRPM, float wheelRPM, float ratio) {
    const float x = (1 - kEngineFollow) * motorRPM + kEngineFollow * std::fabs(wheelRPM * ratio);
    return x > kLimiterCutIn ? kLimiterDrop : x;
}

int EfficiencyBand(float motorRPM, float bandWidth, int bandCount) {
    if (bandCount <= 0) return 0;
    // A non-positive band width (bad content) or a non-finite speed reads the lowest band.
    if (!(bandWidth > 0) || !std::isfinite(motorRPM)) return 0;
    const float band = std::floor(motorRPM / bandWidth);
    return static_cast<int>(std::clamp(band, 0.0f, static_cast<float>(bandCount - 1)));
}

}  // namespace redline::drivetrain
