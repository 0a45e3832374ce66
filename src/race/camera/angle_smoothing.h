#pragma once
// Critically damped smoothing of an angle towards a target, the shortest way round: a spring that
// settles in about `smoothTime` s without overshoot. `velocity` (degrees/s) carries its state from
// one call to the next.

namespace redline {

[[nodiscard]] float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                    float deltaTime);

}  // namespace redline
