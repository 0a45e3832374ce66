// Best times in the profile: kept per level and bike in whole milliseconds, replaced only by a
// faster time, and a damaged value read as none.

#include "race_flow/best_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline::testing {
namespace {

class BestTimesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
    }
};

TEST_F(BestTimesTest, OnlyAFasterTimeReplacesTheStoredOne) {
    struct Offer {
        float seconds;
        bool kept;
        int storedMs;
    };
    for (Offer o : {Offer{10.3914f, true, 10391}, Offer{10.5f, false, 10391}, Offer{10.3912f, false, 10391},
                    Offer{9.8745f, true, 9875}, Offer{0, false, 9875}, Offer{-1, false, 9875},
                    Offer{std::numeric_limits<float>::quiet_NaN(), false, 9875}, Offer{9000, false, 9875}}) {
        EXPECT_EQ(BestTimes::Offer(2, 3, o.seconds), o.kept) << o.seconds;
        EXPECT_EQ(Prefs::GetInt("BestTime_2_3"), o.storedMs) << o.seconds;
    }
    EXPECT_FLOAT_EQ(*BestTimes::Of(2, 3), 9.875f);
    EXPECT_FALSE(BestTimes::Of(2, 4)) << "kept per bike";
    EXPECT_FALSE(BestTimes::Of(3, 3)) << "kept per level";
}

TEST_F(BestTimesTest, TheLevelsBestIsTheBestOfAnyBikeAndADamagedValueCountsAsNone) {
    Prefs::SetInt(BestTimes::Key(4, 1), 12000);
    Prefs::SetInt(BestTimes::Key(4, 2), 0);
    Prefs::SetInt(BestTimes::Key(4, 5), 11500);
    Prefs::SetInt(BestTimes::Key(4, 9), 999999999);
    EXPECT_FLOAT_EQ(*BestTimes::OfLevel(4, 15), 11.5f);
    EXPECT_FLOAT_EQ(*BestTimes::OfLevel(4, 4), 12.0f) << "only the bikes asked for";
    EXPECT_FALSE(BestTimes::OfLevel(5, 15));
    EXPECT_TRUE(Log::Contains("BestTime_4_2 0 ms is not a race time"));
    EXPECT_TRUE(Log::Contains("BestTime_4_9 999999999 ms is not a race time"));
    // A damaged value is beaten by any real time.
    EXPECT_TRUE(BestTimes::Offer(4, 2, 30));
    EXPECT_EQ(BestTimes::Label(10.3914f), "best 10.391 s");
}

}  // namespace
}  // namespace redline::testing
