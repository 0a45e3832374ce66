/*
 * Checks the easing curves as plain functions of progress, with no engine or clock. A table of
 * points feeds one parameterised test that goes through Easing::Evaluate, covering both ends of
 * each listed curve, some telling points between them and progress outside 0..1. Two further tests
 * call curve functions directly for properties that a single point cannot show: the height of an
 * overshoot and the symmetry of a pair.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "param_names.h"

using namespace redline;

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
};

// There is no default label, so compilers that check enum switches can warn when a curve is added
// without a name. The return after the switch covers values that match no enumerator.
const char* NameOf(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::OutBack:
            return "OutBack";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::Spring:
            return "Spring";
    }
    return "Ease?";
}

// Gives text such as "OutBack at 0.5", so a failing case names its curve and progress.
void PrintTo(const Point& p, std::ostream* os) {
    *os << NameOf(p.ease) << " at " << p.t;
}

class EasingAt : public ::testing::TestWithParam<Point> {};

TEST_P(EasingAt, GivesTheCurveValue) {
    const Point& p = GetParam();
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-4f) << "t = " << p.t;
}

// The OutExpo rows follow 1 - 2^(-10t): t = 0.1 gives 1 - 1/2 = 0.5, and t = 0.5 gives 1 - 1/32 =
// 0.96875.
INSTANTIATE_TEST_SUITE_P(
    KeyPoints, EasingAt,
    ::testing::Values(
        // Every curve starts at 0 and ends at 1.
        Point{Ease::Linear, 0, 0}, Point{Ease::Linear, 1, 1}, Point{Ease::OutBack, 0, 0},
        Point{Ease::OutBack, 1, 1}, Point{Ease::OutElastic, 0, 0}, Point{Ease::OutElastic, 1, 1},
        Point{Ease::InElastic, 0, 0}, Point{Ease::InElastic, 1, 1}, Point{Ease::OutExpo, 0, 0},
        Point{Ease::OutExpo, 1, 1}, Point{Ease::Spring, 0, 0}, Point{Ease::Spring, 1, 1},
        // Characteristic points.
        Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::OutBack, 0.5f, 1.0876975f},  // already past the end
        Point{Ease::OutElastic, 0.075f, 1.0f},                                    // first crossing of the end
        Point{Ease::OutElastic, 0.1f, 1.25f},                                     // first overshoot peak
        Point{Ease::InElastic, 0.9f, -0.25f},  // last wind-up below the start
        Point{Ease::OutExpo, 0.1f, 0.5f},      // half way after a tenth of the time
        Point{Ease::OutExpo, 0.5f, 0.96875f}, Point{Ease::Spring, 0.25f, 0.6633367f},
        Point{Ease::Spring, 0.5f, 1.0510158f}, Point{Ease::Spring, 0.75f, 0.9863451f},
        // Progress outside 0..1 is clamped.
        Point{Ease::OutBack, -0.5f, 0}, Point{Ease::OutElastic, 1.5f, 1}, Point{Ease::Linear, 2, 1}),
    redline::testing::PrintedName());

TEST(Easing, OutBackOvershootsByAboutTenPercent) {
    float peak = 0;
    // Samples every thousandth, close enough together that the highest sample lies well within the
    // 0.001 tolerance of the true peak.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Easing::OutBack(i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST(Easing, InElasticMirrorsOutElastic) {
    // At t = 0.9 this reads 1 - OutElastic(0.1) = 1 - 1.25 = -0.25, as in the table. Adding 0.05
    // repeatedly gathers rounding error, so the loop may miss t = 1 itself.
    for (float t = 0; t <= 1.0f; t += 0.05f)
        EXPECT_NEAR(Easing::InElastic(t), 1 - Easing::OutElastic(1 - t), 1e-4f) << "t = " << t;
}

}  // namespace
