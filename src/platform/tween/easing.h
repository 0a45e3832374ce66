#pragma once
// Easing curves: each maps progress t in [0, 1] to an eased fraction that starts at 0 and ends at 1.
// Between the ends the back, elastic and spring curves overshoot, so their fraction leaves [0, 1].

namespace redline {

enum class Ease { Linear, OutBack, OutElastic, InElastic, OutExpo, Spring };

namespace Easing {
[[nodiscard]] float Linear(float t);
// Overshoots by about 10 % near t = 0.6 before settling.
[[nodiscard]] float OutBack(float t);
// Springs past the end and rings down over three decaying swings.
[[nodiscard]] float OutElastic(float t);
// Mirror image of OutElastic: winds up below 0 and snaps to 1 at the end.
[[nodiscard]] float InElastic(float t);
// Covers half the way in the first 7 % of the time; the tweening facility's default.
[[nodiscard]] float OutExpo(float t);
// A damped spring that wobbles about the end before resting on it.
[[nodiscard]] float Spring(float t);

// t outside [0, 1] is clamped first.
[[nodiscard]] float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace redline
