/*
 * Adds and multiplies coin amounts inside and past the 32-bit int limits, and checks the clamped
 * result together with whether the label passed in shows up in the log.
 */
#include "frontend/results/coin_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/engine/log.h"

using namespace redline;

namespace {

constexpr int kMax = std::numeric_limits<std::int32_t>::max();

TEST(CoinSum, SumsInRangeAreExactAndOthersStopAtTheLimitsWithALogLine) {
    struct Case {
        std::int64_t held, gain;
        int expected;
        bool logged;
    };
    // kMax - 5 plus 5 lands exactly on the limit and logs nothing; plus 6 clamps and logs. A held
    // -300 counts as 0, so the sum is 500, not 200. The last case would overflow even a 64-bit
    // sum, so the limit has to apply before the addition.
    for (const Case& c :
         {Case{1000, 1000, 2000, false}, Case{0, 0, 0, false}, Case{kMax - 5, 5, kMax, false},
          Case{kMax - 5, 6, kMax, true}, Case{kMax, kMax, kMax, true}, Case{-300, 500, 500, true},
          Case{std::numeric_limits<std::int64_t>::max(), 1, kMax, true}}) {
        Log::Clear();
        EXPECT_EQ(CoinSum::Add(c.held, c.gain, "TotalMoney"), c.expected) << c.held << " + " << c.gain;
        EXPECT_EQ(Log::Contains("TotalMoney"), c.logged) << c.held << " + " << c.gain;
    }
}

TEST(CoinSum, ProductsStopAtTheLimit) {
    Log::Clear();
    EXPECT_EQ(CoinSum::Times(3, 100, "bonus"), 300);
    EXPECT_FALSE(Log::Contains("bonus"));
    EXPECT_EQ(CoinSum::Times(kMax, 100, "bonus"), kMax);
    EXPECT_TRUE(Log::Contains("bonus"));
    EXPECT_EQ(CoinSum::Times(-2, 100, "bonus"), 0);
}

}  // namespace
