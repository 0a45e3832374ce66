// The quick forms of the long run (redline --headless --long-run MINUTES plays the long one). Six
// loops from the main menu through the store's video, the level page, the garage, a race and its
// result page, back to the main menu, with the game launched again after three: every finished
// video pays exactly its coins, once, a skipped or closed one nothing; each launch's notification
// goes from its post to the tray and pays the coins its message carries, once; the prompts of the
// listed levels come and pay as answered. Then players one after another, each on a fresh profile,
// meeting the prompts and answering them in turn.

#include "app/long_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/sandbox.h"
#include "platform/device/wall_clock.h"
#include "platform/engine/log.h"
#include "services/service_config.h"

namespace redline::testing {
namespace {

struct Met {
    const char* kind;
    const char* answer;
    int coins;
};

std::vector<Met> PromptsOf(const LongRunLoop& l) {
    std::vector<Met> met;
    for (const LongRunPrompt& p : l.prompts) met.push_back({p.kind.c_str(), p.answer.c_str(), p.coins.paid});
    return met;
}

void ExpectPrompts(const LongRunLoop& l, const std::vector<Met>& expected) {
    const std::vector<Met> met = PromptsOf(l);
    ASSERT_EQ(met.size(), expected.size());
    for (std::size_t i = 0; i < met.size(); ++i) {
        EXPECT_STREQ(met[i].kind, expected[i].kind);
        EXPECT_STREQ(met[i].answer, expected[i].answer);
        EXPECT_EQ(l.prompts[i].coins.expected, expected[i].coins);
        EXPECT_EQ(met[i].coins, expected[i].coins) << "paid";
    }
}

class LongRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Sandbox::Clear();
    }
    void TearDown() override { Sandbox::Clear(); }
};

TEST_F(LongRunTest, EveryVideoNotificationAndPromptPaysAsOfferedAndEveryLoopComesBackToTheMenu) {
    std::vector<LongRunLoop> seen;
    LongRunReport report = LongRun({.maxLoops = 6}).Play([&](const LongRunLoop& l) { seen.push_back(l); });
    ASSERT_EQ(report.stoppedBy, "");
    ASSERT_EQ(report.loops.size(), 6u);
    ASSERT_EQ(seen.size(), 6u);

    const ServiceConfig& config = ServiceConfig::Get();
    struct Expected {
        int level;
        bool launched;
        int notificationCoins;  // of the launch's message: the first and third carry coins
        std::vector<Met> prompts;
    };
    const Expected expected[] = {
        {1, true, 250, {}},
        {2, false, 0, {}},
        {3, false, 0, {{"rating", "store", 200}}},
        {4, true, 0, {}},
        {5, false, 0, {{"share", "share", 150}}},
        {5, false, 0, {}},
    };
    for (std::size_t i = 0; i < report.loops.size(); ++i) {
        const LongRunLoop& l = report.loops[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("loop " + std::to_string(i) + ", videos " + l.videoEnd);
        EXPECT_EQ(l.player, 0);
        EXPECT_EQ(l.level, e.level);
        EXPECT_TRUE(l.won);
        EXPECT_GE(l.bike, 2) << "the coins buy bikes from the first loop";
        const bool finished = l.videoEnd == "finished";
        // The store's video, and for a paid one the pop-up's one more.
        EXPECT_EQ(l.videos, finished ? 2 : 1);
        EXPECT_EQ(l.videoCoins.expected,
                  finished ? config.storeVideoCoins + config.rewardToWatchAnotherVideo : 0);
        EXPECT_EQ(l.videoCoins.paid, l.videoCoins.expected);
        EXPECT_EQ(l.launched, e.launched);
        EXPECT_EQ(l.notification.posted, e.launched);
        EXPECT_EQ(l.notification.delivered, e.launched);
        EXPECT_EQ(l.notification.opened, e.launched);
        EXPECT_EQ(l.notification.coins.expected, e.notificationCoins);
        // Opened twice, and the first post seen again by the second launch: paid once.
        EXPECT_EQ(l.notification.coins.paid, e.notificationCoins);
        ExpectPrompts(l, e.prompts);
        EXPECT_GT(l.memoryKb, 0);
    }
    EXPECT_TRUE(report.WrongPayments().empty());
    EXPECT_EQ(report.notificationsLost(), 0);
    EXPECT_GT(report.interstitials(), 0);
    const nlohmann::json summary = report.ToJson()["summary"];
    EXPECT_EQ(summary["loops"], 6);
    EXPECT_EQ(summary["players"], 1);
    EXPECT_EQ(summary["launches"], 2);
    EXPECT_EQ(summary["videos"], 8);
    EXPECT_EQ(summary["videos_finished"], 4);
    EXPECT_EQ(summary["prompts"], nlohmann::json({{"rating", {{"store", 1}}}, {"share", {{"share", 1}}}}));
    EXPECT_EQ(
        summary["notifications"],
        nlohmann::json(
            {{"posted", 2}, {"delivered", 2}, {"opened", 2}, {"paid", 1}, {"coins", 250}, {"lost", 0}}));
    EXPECT_EQ(summary["wrong_payments"], 0);
}

TEST_F(LongRunTest, PlayersOnFreshProfilesAnswerThePromptsInTurnWhereTheGameOffersThem) {
    // Five loops a launch, and a new player at every launch: the clock may move one day a player.
    LongRunReport report = LongRun({.maxLoops = 15, .loopsPerLaunch = 5, .playerClockHours = 24}).Play();
    ASSERT_EQ(report.stoppedBy, "");
    ASSERT_EQ(report.loops.size(), 15u);
    struct Expected {
        int loop;
        std::vector<Met> prompts;
    };
    // The rating on the third level's result page, the share on the fifth's; a player who closed
    // the rating rates from the menu in the next loop, and the share is closed for good.
    const Expected expected[] = {
        {2, {{"rating", "store", 200}}}, {4, {{"share", "share", 150}}}, {7, {{"rating", "later", 0}}},
        {9, {{"share", "close", 0}}},    {12, {{"rating", "close", 0}}}, {13, {{"rating", "store", 200}}},
        {14, {{"share", "share", 150}}},
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i < report.loops.size(); ++i) {
        const LongRunLoop& l = report.loops[i];
        SCOPED_TRACE("loop " + std::to_string(i));
        EXPECT_EQ(l.player, static_cast<int>(i) / 5);
        EXPECT_EQ(l.level, static_cast<int>(i) % 5 + 1) << "a fresh profile starts at the first level";
        // Each player's first message is the one with 250 coins.
        EXPECT_EQ(l.notification.coins.paid, l.launched ? 250 : 0);
        const bool met = next < std::size(expected) && expected[next].loop == static_cast<int>(i);
        ExpectPrompts(l, met ? expected[next++].prompts : std::vector<Met>{});
    }
    EXPECT_TRUE(report.WrongPayments().empty());
    EXPECT_NEAR(WallClock::OffsetHours(), 48 + 1.0 / 60, 0.01) << "set right for each player";
}

}  // namespace
}  // namespace redline::testing
