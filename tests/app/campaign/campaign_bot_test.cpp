// The career bot on the real scenes from a fresh profile: the perfect career goes through all 30
// levels on the shipped prices and rewards; whatever the races give, every coin it
// holds is accounted for by the garage's prices and the result page's payout, it buys the next bike
// exactly when the coins allow, races its best bike on the highest open level, and after a loss
// replays the highest won level until a better bike is bought; a simulated person first retries.

#include "app/campaign_bot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "frontend/garage/bike_prices.h"
#include "frontend/menu_scene_fixture.h"
#include "frontend/results/reward_money.h"
#include "param_names.h"
#include "race/content/bike_content.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

struct Career {
    ShiftPolicy policy;
    int races;
};

void PrintTo(const Career& c, std::ostream* os) {
    *os << ShiftPolicies::NameOf(c.policy);
}

class CampaignBotTest : public ::testing::TestWithParam<Career> {};

TEST_P(CampaignBotTest, CoinsBikesAndLevelsFollowThePayoutAndThePrices) {
    Prefs::UseMemory();
    Log::Clear();
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    const std::vector<int> prices = CarPrices::Load();
    const std::vector<int> rewards = RewardMoney::Load();

    std::vector<CampaignRace> races;
    CampaignBot bot(engine, session, {.policy = GetParam().policy, .maxRaces = GetParam().races},
                    [&](const CampaignRace& race) { races.push_back(race); });
    CampaignSummary summary = bot.Play();
    ASSERT_EQ(summary.races, GetParam().races) << summary.stoppedBy;
    ASSERT_EQ(races.size(), static_cast<std::size_t>(GetParam().races));

    int coins = 0, owned = 1, open = 1, replays = 0;
    const CampaignRace* lastLoss = nullptr;
    for (const CampaignRace& r : races) {
        SCOPED_TRACE("race at level " + std::to_string(r.race.level));
        for (int bike : r.bought) {
            EXPECT_EQ(bike, owned + 1);
            EXPECT_GE(coins, prices[bike - 1]);
            coins -= prices[bike - 1];
            owned = bike;
        }
        if (owned < BikeContent::PlayerCount()) {
            EXPECT_LT(coins, prices[owned]) << "bike " << owned + 1 << " was affordable";
        }
        EXPECT_EQ(r.race.bike, owned);
        if (r.replay) {
            ++replays;
            // Only while the loss stands and no better bike has come.
            ASSERT_NE(lastLoss, nullptr);
            EXPECT_EQ(r.race.bike, lastLoss->race.bike);
            EXPECT_EQ(r.race.level, open - 1);
        } else {
            EXPECT_EQ(r.race.level, open);
            if (lastLoss) {
                EXPECT_GT(r.race.bike, lastLoss->race.bike) << "retried without a better bike";
            }
        }
        int bonus = 100 * (r.race.perfectShifts + (r.race.perfectStart ? 1 : 0));
        int paid = r.race.won ? rewards[r.race.level - 1] + bonus : 0;
        EXPECT_EQ(r.race.coins, coins + paid);
        coins = r.race.coins;
        if (!r.replay) {
            if (r.race.won) ++open;
            lastLoss = r.race.won ? nullptr : &r;
        }
        EXPECT_EQ(r.race.levelsUnlocked, open);
        bool drawnTrack = false;
        for (const TrackChoice& row : TrackDraw::Rows()) drawnTrack |= row.scene == r.track;
        EXPECT_TRUE(drawnTrack) << r.track;
    }
    EXPECT_EQ(summary.replays, replays);
    EXPECT_EQ(summary.coins, coins);
    EXPECT_EQ(summary.bikesOwned, owned);
    EXPECT_EQ(Prefs::GetInt("SelectedBike"), owned);
    // The perfect career wins all 30 levels in 30 races: the coins always buy the bike a level
    // needs in time. The good one loses level 2 on the first bike and earns the second by replays.
    if (GetParam().policy == ShiftPolicy::Perfect) {
        EXPECT_EQ(replays, 0);
        EXPECT_TRUE(summary.completed);
        EXPECT_EQ(open, 31);
    } else {
        EXPECT_GT(replays, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Policies, CampaignBotTest,
                         ::testing::Values(Career{ShiftPolicy::Perfect, 30}, Career{ShiftPolicy::Good, 7}),
                         PrintedName());

// A person may lose by their own hand: they retry a lost level at once, and only after three
// losses in a row there, with no better bike bought since, do they replay the level below for coins.
TEST(PersonCareer, RetriesALostLevelAtOnceAndReplaysOnlyAfterThreeLossesInARow) {
    Prefs::UseMemory();
    Log::Clear();
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    std::vector<CampaignRace> races;
    // A clumsy hand (300 ms) loses often enough to show both ways.
    CampaignBot bot(engine, session,
                    {.policy = ShiftPolicy::Human, .timingSD = 0.3, .seed = 1, .maxRaces = 14},
                    [&](const CampaignRace& race) { races.push_back(race); });
    CampaignSummary summary = bot.Play();
    ASSERT_EQ(summary.races, 14) << summary.stoppedBy;
    int open = 1, lossesInARow = 0, bikeAtLoss = 0, retries = 0, replays = 0;
    for (const CampaignRace& r : races) {
        SCOPED_TRACE("race at level " + std::to_string(r.race.level));
        const bool betterBike = r.race.bike > bikeAtLoss;
        if (r.replay) {
            ++replays;
            EXPECT_GE(lossesInARow, 3) << "replayed before three losses in a row";
            EXPECT_FALSE(betterBike) << "replayed with a better bike to race";
            EXPECT_EQ(r.race.level, open - 1);
            continue;
        }
        EXPECT_EQ(r.race.level, open);
        if (lossesInARow > 0 && lossesInARow < 3) ++retries;
        if (r.race.won) {
            ++open;
            lossesInARow = 0;
        } else {
            ++lossesInARow;
            bikeAtLoss = r.race.bike;
        }
    }
    EXPECT_GT(retries, 0) << "no loss was retried at once";
    EXPECT_GT(replays, 0) << "three losses in a row never sent it to earn a better bike";
    EXPECT_GE(summary.longestLosingRun, 3);
}

}  // namespace
}  // namespace redline::testing
