// The shift light's forecast of when the needle reaches the shift point, on needles whose climb is
// known, and which lamps a forecast lights.

#include "race_flow/needle_forecast.h"

#include <gtest/gtest.h>

#include <functional>

#include "race_flow/shift_light.h"

namespace redline::testing {
namespace {

constexpr float kStep = 0.02f;  // s

// Samples `rpm(t)` every step up to and including `until`; returns the forecast.
NeedleForecast Climb(float until, const std::function<float(float)>& rpm) {
    NeedleForecast f;
    for (int k = 0; k * kStep <= until + 1e-6f; ++k)
        f.Sample(static_cast<float>(k) * kStep, rpm(static_cast<float>(k) * kStep));
    return f;
}

TEST(NeedleForecast, ASteadyClimbIsForecastExactly) {
    // First gear's climb near the mark: 1,600 rpm/s from 2,000 rpm.
    NeedleForecast f = Climb(0.6f, [](float t) { return 2000 + 1600 * t; });
    ASSERT_TRUE(f.climb());
    EXPECT_NEAR(*f.climb(), 1600, 1);
    // 2,960 rpm at 0.6 s: 3,200 rpm is 0.15 s away.
    ASSERT_TRUE(f.SecondsTo(3200));
    EXPECT_NEAR(*f.SecondsTo(3200), 0.15f, 1e-3f);
    EXPECT_EQ(f.SecondsTo(2900), 0.0f) << "the needle is past it already";
}

// The climb itself may speed up: a straight-line forecast over a 0.2 s lead then comes about ten
// milliseconds late (under 20 rpm in first gear), far inside first gear's ±55 ms perfect window.
TEST(NeedleForecast, AQuickeningClimbIsForecastWithinAboutTenMillisecondsOverTheLead) {
    auto rpm = [](float t) { return 1000 + 1200 * t + 400 * t * t; };
    const float mark = rpm(1.2f);
    NeedleForecast f = Climb(1.0f, rpm);
    ASSERT_TRUE(f.SecondsTo(mark));
    EXPECT_NEAR(*f.SecondsTo(mark), 0.2f, 0.012f);
}

TEST(NeedleForecast, AGearChangeStartsAFreshClimbAndAStillNeedleForecastsNothing) {
    NeedleForecast f =
        Climb(0.5f, [](float t) { return t < 0.3f ? 3000 + 1500 * t : 200 + 500 * (t - 0.3f); });
    // The fall to 200 rpm cut the fit: only the new gear's 500 rpm/s counts.
    ASSERT_TRUE(f.climb());
    EXPECT_NEAR(*f.climb(), 500, 1);

    NeedleForecast still = Climb(0.5f, [](float) { return 2500.0f; });
    EXPECT_FALSE(still.SecondsTo(3000));
    NeedleForecast one;
    one.Sample(0, 2500);
    EXPECT_FALSE(one.climb()) << "one sample gives no climb";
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
