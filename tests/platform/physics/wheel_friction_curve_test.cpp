/*
 * Checks a wheel's slip-to-force curve in two ways: a table pins single values, and sweeps compare
 * neighbouring samples, which catches a bump or dip between the pinned points. A last test feeds
 * the curve a stiffness that is infinite or not a number.
 */
#include "platform/physics/wheel_friction_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "param_names.h"

using redline::WheelFrictionCurve;
using redline::testing::PrintedName;

namespace {

struct Case {
    const char* what;
    WheelFrictionCurve curve;
    float slip;
    float expected;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class FrictionCurve : public ::testing::TestWithParam<Case> {};

TEST_P(FrictionCurve, Evaluates) {
    const Case& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.slip), c.expected, 1e-5f) << c.what;
}

// The wheels' forward curve of the bikes: extremum (0.4, 1), asymptote (0.8, 0.5).
constexpr WheelFrictionCurve kForward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};

// Worked out, half way up gives -0.125 + 0.25 + 0.5 = 0.625 and half way down 1 - 0.5 * 0.5 =
// 0.75. The scaled case sits on its asymptote: 0.75 * 0.5 = 0.375.
INSTANTIATE_TEST_SUITE_P(
    Points, FrictionCurve,
    ::testing::Values(Case{"no slip, no force", kForward, 0.0f, 0.0f}, Case{"extremum", kForward, 0.4f, 1.0f},
                      Case{"asymptote", kForward, 0.8f, 0.5f},
                      Case{"flat beyond the asymptote", kForward, 3.0f, 0.5f},
                      // ye(-a^3 + a^2 + a), a = 0.5
                      Case{"half way up", kForward, 0.2f, 0.625f},
                      // ye + (ya - ye)(3a^2 - 2a^3), a = 0.5
                      Case{"half way down", kForward, 0.6f, 0.75f},
                      Case{"odd in the slip", kForward, -0.4f, -1.0f},
                      Case{"stiffness scales", {0.2f, 1.0f, 0.5f, 0.75f, 0.5f}, 0.5f, 0.375f},
                      Case{"stiffness 0 disables", {0.2f, 1.0f, 0.5f, 0.75f, 0.0f}, 0.3f, 0.0f}),
    PrintedName());

TEST(FrictionCurveShape, RisesToTheExtremumAndSettlesOnTheAsymptote) {
    float previous = 0;
    for (float s = 0.01f; s <= 0.4f; s += 0.01f) {
        float v = kForward.Evaluate(s);
        EXPECT_GT(v, previous) << s;
        previous = v;
    }
    // The last rising sample carries over in previous, so the first one past the extremum must
    // already be lower.
    for (float s = 0.41f; s <= 0.8f; s += 0.01f) {
        float v = kForward.Evaluate(s);
        EXPECT_LT(v, previous) << s;
        EXPECT_GE(v, 0.5f - 1e-6f);
        previous = v;
    }
}

TEST(FrictionCurveShape, InfiniteStiffnessStaysFinite) {
    // The game divides the stiffness by a factor that starts at zero.
    WheelFrictionCurve c = kForward;
    c.stiffness = 1.0f / 0.0f;
    EXPECT_TRUE(std::isfinite(c.Evaluate(0.3f)));
    EXPECT_GT(c.Evaluate(0.3f), 1000.0f);
    // Plain multiplication would give NaN here, since infinity times zero is NaN, and NaN compares
    // equal to nothing.
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
    c.stiffness = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
}

}  // namespace
