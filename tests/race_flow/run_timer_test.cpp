// The timeslip's timing of one bike against runs whose positions are known at every moment: the
// crossings of 60 ft, the eighth and quarter mile and the finish, interpolated between physics
// steps, and the trap speeds over the 20 m before each mile mark.

#include "race_flow/run_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace redline::testing {
namespace {

constexpr float kStep = 0.02f;  // s: one physics step

// Samples `distance(t)` every step from t = 0 up to `seconds`.
RunTimer TimedRun(float finish, float seconds, const std::function<float(float)>& distance) {
    RunTimer timer(finish);
    for (int k = 0; k * kStep <= seconds; ++k) {
        const float t = static_cast<float>(k) * kStep;
        timer.Sample(t, distance(t));
    }
    return timer;
}

// Under constant acceleration a from rest, with the front 0.8 m past the line at the start.
constexpr float kStaged = 0.8f;  // m
float AcceleratingFrom(float a, float t) {
    return kStaged + 0.5f * a * t * t;
}
float TimeTo(float a, float distance) {
    return std::sqrt(2 * (distance - kStaged) / a);
}

struct RunCase {
    const char* name;
    float finish;        // m
    float acceleration;  // m/s²
};

class RunTimerTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTimerTest, MarksFallBetweenStepsWhereTheKnownRunPassesThem) {
    const RunCase c = GetParam();
    const float a = c.acceleration;
    BikeTimes t = TimedRun(c.finish, 30, [a](float s) { return AcceleratingFrom(a, s); }).times();
    // Linear interpolation of a parabola between two steps is off by far less than a millisecond.
    constexpr float kTolerance = 2e-4f;
    ASSERT_TRUE(t.sixtyFoot && t.eighthMile && t.elapsed);
    EXPECT_NEAR(*t.sixtyFoot, TimeTo(a, RunTimer::kSixtyFoot), kTolerance);
    EXPECT_NEAR(*t.eighthMile, TimeTo(a, RunTimer::kEighthMile), kTolerance);
    EXPECT_NEAR(*t.elapsed, TimeTo(a, c.finish), kTolerance);
    auto trap = [&](float mark) {
        return RunTimer::kTrapLength / (TimeTo(a, mark) - TimeTo(a, mark - RunTimer::kTrapLength)) * 3.6f;
    };
    ASSERT_TRUE(t.eighthTrap);
    EXPECT_NEAR(*t.eighthTrap, trap(RunTimer::kEighthMile), 0.05f);
    // The quarter mile is timed wherever the bike gets to it, on an eighth-mile race too.
    ASSERT_TRUE(t.quarterMile && t.quarterTrap);
    EXPECT_NEAR(*t.quarterMile, TimeTo(a, RunTimer::kQuarterMile), kTolerance);
    EXPECT_NEAR(*t.quarterTrap, trap(RunTimer::kQuarterMile), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Races, RunTimerTest,
                         ::testing::Values(RunCase{"EighthMileSlowBike", 201, 3.5f},
                                           RunCase{"EighthMileFastBike", 201, 9},
                                           RunCase{"QuarterMile", 402, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunTimer, AtSteadySpeedTheTrapIsThatSpeedAndAMarkOnAStepIsThatStepsTime) {
    // 25 m/s from 0 m: 18.288 m is not on a step, 200 m is reached exactly at 8 s.
    BikeTimes t = TimedRun(200, 20, [](float s) { return 25 * s; }).times();
    EXPECT_NEAR(*t.sixtyFoot, RunTimer::kSixtyFoot / 25, 1e-5f);
    EXPECT_NEAR(*t.elapsed, 8, 1e-4f);
    EXPECT_NEAR(*t.eighthTrap, 90, 0.01f);
    EXPECT_NEAR(*t.quarterTrap, 90, 0.01f);
}

TEST(RunTimer, MarksNotReachedStayEmptyAndOnlyTheFirstPassCounts) {
    // Out to 30 m by 3 s, back to 10 m by 6 s, out again to 60 m.
    auto outAndBack = [](float s) {
        return s < 3 ? 10 * s : s < 6 ? 30 - (s - 3) * 20.0f / 3 : 10 + (s - 6) * 10;
    };
    BikeTimes t = TimedRun(201, 11, outAndBack).times();
    ASSERT_TRUE(t.sixtyFoot);
    EXPECT_NEAR(*t.sixtyFoot, RunTimer::kSixtyFoot / 10, 1e-4f);
    EXPECT_FALSE(t.eighthMile);
    EXPECT_FALSE(t.eighthTrap);
    EXPECT_FALSE(t.quarterMile);
    EXPECT_FALSE(t.elapsed);

    BikeTimes still = TimedRun(201, 5, [](float) { return kStaged; }).times();
    EXPECT_FALSE(still.sixtyFoot);
    EXPECT_FALSE(still.elapsed);
}

}  // namespace
}  // namespace redline::testing
