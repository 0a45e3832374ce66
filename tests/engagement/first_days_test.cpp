// A new player's first days, all through the automation driver: the welcome gift before the first
// menu, three races won by the bot's taps, the rating prompt after the listed third level whose
// store button pays two seconds later, and the reward notification posted at the first launch,
// opened from the tray once the clock has moved two days on.

#include <gtest/gtest.h>

#include "app/autoplay/race_bot.h"
#include "engagement/engagement_fixture.h"
#include "services/service_config.h"

namespace redline::testing {
namespace {

TEST_F(EngagementTest, AFreshPlayersGiftRatingAndNotificationAllPay) {
    Sandbox::Set("ads.interstitial_seconds", "1");
    const ServiceConfig& config = ServiceConfig::Get();
    ASSERT_GT(config.welcomeGiftReward, 0);
    ASSERT_FALSE(config.notifications.empty());
    const int notificationCoins = config.notifications[0].coins;
    ASSERT_GT(notificationCoins, 0) << "the first message carries coins";
    Launch();
    Advance(1);
    ASSERT_EQ(SceneName(), "Start");
    ASSERT_TRUE(Shown("WelcomeGiftPage"));
    ASSERT_TRUE(Tap("claimBtnClick()"));
    Advance(1);
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Coins(), config.welcomeGiftReward);
    ASSERT_EQ(push().outbox().entries.size(), 1u) << "the first launch's notification";

    int coins = Coins();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level == 3) {
            // The third level takes the second bike, bought in the garage with the gift and the
            // first two rewards.
            ASSERT_TRUE(Tap("Home()"));
            Advance(0.5);
            ASSERT_TRUE(Tap("ShowMenu(1)"));
            ASSERT_TRUE(Tap("UpdateIndex(true)"));
            ASSERT_TRUE(Tap("BuyCar()"));
            ASSERT_EQ(Prefs::GetString("BikeUnlocked2", ""), "true");
        }
        RaceSetup setup{.level = level, .bike = level == 3 ? 2 : 1, .scene = "City_Morning"};
        RaceResult race = RaceBot(*engine, session, setup).Play();
        ASSERT_TRUE(race.won);
        EXPECT_EQ(Coins(), race.coins);
        coins = race.coins;
        EXPECT_EQ(SceneName(), kResultSceneName);
        if (level < 3) {
            EXPECT_FALSE(Shown("RatePage"));
        }
    }
    Advance(1.2);
    ASSERT_TRUE(Shown("RatePage")) << "level 3 is listed for the rating prompt";
    const int rateCoins = hub().RateCoins;
    ASSERT_GT(rateCoins, 0);
    ASSERT_TRUE(Tap("StarClick(5)"));
    ASSERT_TRUE(Tap("RateClick()"));
    Advance(1.9);
    EXPECT_EQ(Coins(), coins);
    Advance(0.2);
    EXPECT_EQ(Coins(), coins + rateCoins);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Rating!");
    ASSERT_TRUE(Tap("Close()"));

    ASSERT_EQ(driver->Execute("clock 48")["ok"], true);
    Advance(0.2);
    ASSERT_TRUE(Shown("OpenNotification(1)"));
    ASSERT_TRUE(Tap("OpenNotification(1)"));
    EXPECT_EQ(Coins(), coins + rateCoins + notificationCoins);
    EXPECT_EQ(TextOf("RewardDesc"), "Your reward " + std::to_string(notificationCoins) + " Coins");
}

}  // namespace
}  // namespace redline::testing
