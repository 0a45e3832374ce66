/*
 * Computes the easing curves from closed formulas; Evaluate clamps t and picks one. The curves do
 * not clamp t themselves, and Spring needs t of at most 1, because a negative base raised to 2.2
 * is not a number.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include "platform/engine/math.h"

namespace redline::Easing {
namespace {
constexpr float kBack = 1.70158f;                          // overshoot of the back curve
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;  // one swing per 0.3 of the time
}  // namespace

float Linear(float t) {
    return t;
}

float OutBack(float t) {
    // u runs from -1 to 0, so the start is 1 - 2.70158 + 1.70158 = 0 and the end is exactly 1.
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}

float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // The formula alone would end near 1.0005, as the decay is still 1/1024 there.
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
}

float OutExpo(float t) {
    // Each 0.1 of t halves what is left: 0.5 at 0.1, 0.75 at 0.2. At 1 the formula would stop at
    // about 0.999.
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float Spring(float t) {
    // The swing speeds up as t grows while its size decays with (1 - t)^2.2.
    float swing = std::sin(t * Mathf::PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
    return (swing + t) * (1.0f + 1.2f * (1.0f - t));
}

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return Linear(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::Spring:
            return Spring(t);
    }
    return t;
}

}  // namespace redline::Easing
