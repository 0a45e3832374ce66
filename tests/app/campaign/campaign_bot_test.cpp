// The career bot on the real scenes from a fresh profile: whatever the races give, every coin it
// holds is accounted for by the garage's prices and the result page's payout, it buys the next bike
// exactly when the coins allow, and it always races its best bike on the highest open level.

#include "app/campaign_bot.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/garage/car_prices.h"
#include "frontend/menu_scene_fixture.h"
#include "frontend/results/reward_money.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

TEST(CampaignBot, EveryCoinIsAccountedForAndTheNextBikeIsBoughtWhenAffordable) {
    Prefs::UseMemory();
    Log::Clear();
    ResetRunStatics();
    Engine engine;
    RegisterGameScenes(engine.scenes());
    const std::vector<int> prices = CarPrices::Load();
    const std::vector<int> rewards = RewardMoney::Load();

    std::vector<CampaignRace> races;
    CampaignBot bot(engine, {.policy = ShiftPolicy::Perfect, .maxRaces = 4},
                    [&](const CampaignRace& race) { races.push_back(race); });
    CampaignSummary summary = bot.Play();
    ASSERT_EQ(summary.races, 4) << summary.stoppedBy;
    ASSERT_EQ(races.size(), 4u);

    int coins = 0, owned = 1, open = 1;
    for (const CampaignRace& r : races) {
        SCOPED_TRACE("level " + std::to_string(r.race.level));
        for (int bike : r.bought) {
            EXPECT_EQ(bike, owned + 1);
            EXPECT_GE(coins, prices[bike - 1]);
            coins -= prices[bike - 1];
            owned = bike;
        }
        if (owned < 15) EXPECT_LT(coins, prices[owned]) << "bike " << owned + 1 << " was affordable";
        EXPECT_EQ(r.race.bike, owned);
        EXPECT_FALSE(r.replay);
        EXPECT_EQ(r.race.level, open);
        int bonus = 100 * (r.race.perfectShifts + (r.race.perfectStart ? 1 : 0));
        int paid = r.race.won ? rewards[r.race.level - 1] + bonus : 0;
        EXPECT_EQ(r.race.coins, coins + paid);
        coins = r.race.coins;
        if (r.race.won) ++open;
        EXPECT_EQ(r.race.levelsUnlocked, open);
        bool drawnTrack = false;
        for (const TrackChoice& row : TrackDraw::kRows) drawnTrack |= row.scene == r.track;
        EXPECT_TRUE(drawnTrack) << r.track;
    }
    EXPECT_EQ(summary.coins, coins);
    EXPECT_EQ(summary.bikesOwned, owned);
    EXPECT_EQ(Prefs::GetInt("SelectedBike"), owned);
}

}  // namespace
}  // namespace redline::testing
