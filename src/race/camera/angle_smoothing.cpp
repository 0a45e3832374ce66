/*
 * Advances a damped spring by one time step, working on the offset from an unwrapped target.
 */
#include "race/camera/angle_smoothing.h"

#include <algorithm>

#include "platform/engine/math.h"

namespace redline {

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    // From 350 towards 10 the difference of -340 wraps to 20, so the target becomes 370; the
    // result can therefore leave 0..360.
    target = current + Mathf::WrapAngle(target - current);
    smoothTime = std::max(0.0001f, smoothTime);
    // Exact spring solution replaced by its cubic approximation of exp(-omega·dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never run past the target.
    if ((target - current > 0) == (output > target)) {
        // Landing exactly on the target also clears the velocity, so the next call starts from
        // rest.
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace redline
