// What the simulated person reads off the needle: its climb over the last tenth of a second, the
// moment a steady climb reaches a mark, the moment it crossed one, and nothing while it stands or
// moves away.

#include "app/autoplay/needle_watch.h"

#include <gtest/gtest.h>

namespace redline::testing {
namespace {

constexpr double kFrame = 0.02;

// A needle climbing `rate` rpm/s from `from` rpm, watched every frame for `seconds`.
NeedleWatch Climbing(float from, float rate, double seconds) {
    NeedleWatch w;
    for (double t = 0; t <= seconds + 1e-9; t += kFrame) w.See(t, from + rate * static_cast<float>(t));
    return w;
}

TEST(NeedleWatch, ASteadyClimbArrivesWhereItsRateTakesIt) {
    NeedleWatch w = Climbing(2000, 1000, 0.5);  // at 2500 rpm now, t = 0.5 s
    EXPECT_NEAR(w.Rate(), 1000, 1);
    ASSERT_TRUE(w.Arrival(3200, true));
    EXPECT_NEAR(*w.Arrival(3200, true), 1.2, 1e-3);
    EXPECT_FALSE(w.Arrival(2000, false)) << "it climbs away from a mark below";
}

TEST(NeedleWatch, ACrossedMarkIsDatedBetweenTheFramesEitherSide) {
    NeedleWatch w = Climbing(3000, 1000, 0.5);  // passed 3210 at 0.21 s
    ASSERT_TRUE(w.Arrival(3210, true));
    EXPECT_NEAR(*w.Arrival(3210, true), 0.21, 1e-3);
    w.Forget();
    EXPECT_DOUBLE_EQ(*w.Arrival(3210, true), w.now()) << "a new approach starts beyond the mark: it is there";
    w.See(0.52, 3000);  // thrown back, as a shift does
    w.See(0.54, 3000);
    EXPECT_FALSE(w.Arrival(3210, true)) << "the crossing before the approach no longer counts";
}

TEST(NeedleWatch, AStandingOrUnwatchedNeedleArrivesNowhere) {
    NeedleWatch empty;
    EXPECT_FALSE(empty.Arrival(3200, true));
    EXPECT_EQ(empty.Rate(), 0);
    NeedleWatch standing = Climbing(2500, 0, 0.5);
    EXPECT_FALSE(standing.Arrival(3200, true));
    NeedleWatch falling = Climbing(4000, -2000, 0.2);  // at 3600, falling to 3500 in 0.05 s
    ASSERT_TRUE(falling.Arrival(3500, false));
    EXPECT_NEAR(*falling.Arrival(3500, false), 0.25, 1e-3);
    NeedleWatch young;
    young.See(0, 1000);
    young.See(kFrame, 1100);
    EXPECT_EQ(young.Rate(), 0) << "watched for less than a tenth of a second";
}

}  // namespace
}  // namespace redline::testing
