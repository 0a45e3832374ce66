#include "platform/physics/wheel_friction_curve.h"

#include <algorithm>
#include <cmath>

namespace redline {

float WheelFrictionCurve::Evaluate(float slip) const {
    float e = std::fabs(slip);
    float xe = std::max(extremumSlip, 1e-6f);
    float xa = std::max(asymptoteSlip, xe);
    float value;
    if (e <= xe) {
        float a = e / xe;
        value = extremumValue * (-a * a * a + a * a + a);
    } else if (e < xa) {
        float a = (e - xe) / (xa - xe);
        value = extremumValue + (asymptoteValue - extremumValue) * (3 * a * a - 2 * a * a * a);
    } else {
        value = asymptoteValue;
    }
    // The game divides the authored stiffness by a factor that starts at 0: an infinite stiffness
    // means "no slip", which the wheel's no-overshoot cap turns into a finite force.
    float k = std::isfinite(stiffness) ? std::max(stiffness, 0.0f) : 1e6f;
    if (value == 0 || k == 0) return 0;
    return std::copysign(value * k, slip);
}

}  // namespace redline
