// The simulated person's draws: a seed repeats them exactly, other seeds and salts give others, and
// each draw keeps to its range and spread.

#include "app/autoplay/person_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redline::testing {
namespace {

// Checks the random draws behind the simulated person in two ways: whole sequences are compared
// for repeatability, and a long run is measured for range and spread. The sequences interleave the
// four kinds of draw, and the person is taken by value, so the caller's own is not advanced.
std::vector<double> Draws(PersonTiming person, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(person.TimingError());
        out.push_back(person.KeyHold());
        out.push_back(person.Reaction());
        out.push_back(person.ReadingPause());
    }
    return out;
}

TEST(PersonTiming, ASeedRepeatsEveryDrawAndAnotherSeedOrSaltDoesNot) {
    // Compared exactly, with no tolerance: 50 rounds of four draws each.
    EXPECT_EQ(Draws(PersonTiming(7, 0.1), 50), Draws(PersonTiming(7, 0.1), 50));
    EXPECT_NE(Draws(PersonTiming(7, 0.1), 50), Draws(PersonTiming(8, 0.1), 50));
    EXPECT_NE(PersonTiming::Mix(7, 1), PersonTiming::Mix(7, 2));
    EXPECT_NE(PersonTiming::Mix(7, 1), PersonTiming::Mix(8, 1));
    EXPECT_EQ(PersonTiming::Mix(7, 1), PersonTiming::Mix(7, 1));
}

TEST(PersonTiming, HoldsAndReactionsKeepToTheirRangesAndTheErrorHasItsSpread) {
    // A fixed seed gives the same sample each run, so the statistical bounds below do not fail by
    // chance.
    PersonTiming person(3, 0.100);
    const int n = 4000;
    double sum = 0, squares = 0;
    int early = 0;
    for (int i = 0; i < n; ++i) {
        double e = person.TimingError();
        sum += e;
        squares += e * e;
        early += e < 0;
        double hold = person.KeyHold(), reaction = person.Reaction(), pause = person.ReadingPause();
        ASSERT_GE(hold, 0.060);
        ASSERT_LE(hold, 0.110);
        ASSERT_GE(reaction, 0.150);
        ASSERT_LE(reaction, 0.250);
        ASSERT_GT(pause, 0.3);
        ASSERT_LT(pause, 2.0);
    }
    const double mean = sum / n;
    // The mean of 4000 draws with spread 0.1 strays by about 0.1 / sqrt(4000) = 0.0016, well
    // within 0.006.
    EXPECT_NEAR(mean, 0, 0.006);
    // The spread is the root of the mean square less the squared mean.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 0.100, 0.005);
    EXPECT_NEAR(early, n * 0.5, n * 0.05) << "as often early as late";
    EXPECT_EQ(PersonTiming(3, 0).TimingError(), 0) << "no spread, no error";
}

}  // namespace
}  // namespace redline::testing
