// The shift light's forecast of when the needle reaches the shift point, on needles driven the way
// the engine drives them (each step 5 % of the way to the drive) by drives whose climb is known,
// and which lamps a forecast lights.

#include "race_flow/needle_forecast.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "race/drivetrain_rules.h"
#include "race_flow/shift_light.h"

namespace redline::testing {
namespace {

constexpr float kStep = 0.02f;  // s
constexpr float kFollow = drivetrain::kEngineFollow;

// A needle that starts at `from` and follows `drive(t)` step by step.
struct Needle {
    float from;
    std::function<float(float)> drive;

    [[nodiscard]] float At(int step) const {
        float rpm = from;
        for (int k = 0; k < step; ++k)
            rpm = (1 - kFollow) * rpm + kFollow * drive(static_cast<float>(k) * kStep);
        return rpm;
    }
    // s at which it reaches `mark`, between the steps either side.
    [[nodiscard]] float TimeTo(float mark) const {
        float rpm = from;
        for (int k = 0; k < 100000; ++k) {
            const float next = (1 - kFollow) * rpm + kFollow * drive(static_cast<float>(k) * kStep);
            if (next >= mark) return (static_cast<float>(k) + (mark - rpm) / (next - rpm)) * kStep;
            rpm = next;
        }
        return -1;
    }
    // The forecast after watching it up to step `last`.
    [[nodiscard]] NeedleForecast WatchedTo(int last) const {
        NeedleForecast f;
        for (int k = 0; k <= last; ++k) f.Sample(static_cast<float>(k) * kStep, At(k));
        return f;
    }
};

TEST(NeedleForecast, ADriveClimbingSteadilyIsForecastExactly) {
    // First gear near its mark: the drive climbs 1,600 rpm/s.
    const Needle needle{2000, [](float t) { return 2600 + 1600 * t; }};
    const int last = 30;  // 0.6 s
    NeedleForecast f = needle.WatchedTo(last);
    ASSERT_TRUE(f.driveClimb());
    EXPECT_NEAR(*f.driveClimb(), 1600, 1);
    const float mark = 3200;
    ASSERT_TRUE(f.SecondsTo(mark));
    EXPECT_NEAR(*f.SecondsTo(mark), needle.TimeTo(mark) - static_cast<float>(last) * kStep, 1e-3f);
    EXPECT_EQ(f.SecondsTo(needle.At(last) - 1), 0.0f) << "the needle is past it already";
}

// Just after a gear change the needle races up to its drive; the mark is still far off. A line
// through the needle alone would put it under a second away and light the lamps at once.
TEST(NeedleForecast, TheNeedlesRushToItsDriveAfterAGearChangeDoesNotBringTheMarkNearer) {
    const Needle needle{0, [](float t) { return 2200 + 400 * t; }};
    const float mark = 3200;
    const float truth = needle.TimeTo(mark);
    ASSERT_GT(truth, 2.5f);
    for (int last : {8, 12, 20}) {
        NeedleForecast f = needle.WatchedTo(last);
        std::optional<float> ahead = f.SecondsTo(mark);
        ASSERT_TRUE(ahead) << last;
        EXPECT_NEAR(*ahead, truth - static_cast<float>(last) * kStep, 0.02f) << last;
    }
}

// A drive that itself speeds up is forecast a little late over the lead, by a few milliseconds.
TEST(NeedleForecast, AQuickeningDriveIsForecastWithinAFewMillisecondsOverTheLead) {
    const Needle needle{1000, [](float t) { return 1200 + 1200 * t + 400 * t * t; }};
    const float mark = 3400;
    const float truth = needle.TimeTo(mark);
    const int last = static_cast<int>((truth - 0.2f) / kStep);
    NeedleForecast f = needle.WatchedTo(last);
    ASSERT_TRUE(f.SecondsTo(mark));
    EXPECT_NEAR(*f.SecondsTo(mark), truth - static_cast<float>(last) * kStep, 0.005f);
}

TEST(NeedleForecast, AFallStartsAFreshClimbAndANeedleThatWillNotGetThereForecastsNothing) {
    NeedleForecast f;
    for (int k = 0; k < 12; ++k)
        f.Sample(static_cast<float>(k) * kStep, 3000 + 30.0f * static_cast<float>(k));
    ASSERT_TRUE(f.driveClimb());
    f.Sample(12 * kStep, 0);
    EXPECT_FALSE(f.driveClimb()) << "one sample of the new gear gives no climb";
    EXPECT_FALSE(f.SecondsTo(3500));

    const Needle still{2500, [](float) { return 2500.0f; }};
    EXPECT_FALSE(still.WatchedTo(10).SecondsTo(3000));
    const Needle slow{2000, [](float t) { return 2000 + 10 * t; }};
    EXPECT_FALSE(slow.WatchedTo(10).SecondsTo(3000)) << "beyond the horizon";
}

TEST(ShiftLight, LampsLightOneStepApartBeforeTheNowMomentAndAllByIt) {
    constexpr float kLead = 0.2f;
    const float step = ShiftLight::kLampStep;
    struct Case {
        std::optional<float> seconds;
        int lit;
    };
    for (Case c : {Case{std::nullopt, 0}, Case{5.0f, 0}, Case{kLead + 5 * step + 0.01f, 0},
                   Case{kLead + 5 * step - 0.01f, 1}, Case{kLead + 3 * step - 0.01f, 3},
                   Case{kLead + step - 0.01f, 5}, Case{0.0f, 5}})
        EXPECT_EQ(ShiftLight::LampsLit(c.seconds, kLead, 5), c.lit) << (c.seconds ? *c.seconds : -1);
}

}  // namespace
}  // namespace redline::testing
