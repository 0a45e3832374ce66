// The hub's advert pacing and rotation, its page actions and the prompts after completed levels,
// in the real start scene with the sandbox providers.

#include <gtest/gtest.h>

#include "param_names.h"
#include "services_fixture.h"

namespace redline::testing {
namespace {

// One list with the slots it should visit. The interstitial and video rotations are both run on it
// and must agree.
struct RotationCase {
    std::vector<int> list;
    int start;                  // the slot after SetInitialAdIndex
    std::vector<int> advances;  // the slots after each following advance
    // Joins the list's numbers, so {0, 2, 0} is named List020. The slots are not part of the name,
    // so a list can appear in the table once.
    std::string PrintedName() const {
        std::string n = "List";
        for (int k : list) n += std::to_string(k);
        return n;
    }
};
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.PrintedName();
}

class RotationTest : public ServicesTest, public ::testing::WithParamInterface<RotationCase> {};

// A zero is an empty slot that the search passes over, but it gives up at the third slot examined,
// even if that one is empty too.
TEST_P(RotationTest, AdvancesExamineAtMostThreeSlots) {
    const RotationCase& c = GetParam();
    BootToMenu();
    hub().RotationAdsList = c.list;
    hub().RotationVideoAdsList = c.list;
    // Must follow the assignment of both lists, since it picks the start slot from their contents.
    hub().SetInitialAdIndex();
    EXPECT_EQ(hub().AdIndexAtRAdsList, c.start);
    EXPECT_EQ(hub().AdIndexAtVideoRAdsList, c.start);
    std::vector<int> slots, videoSlots;
    for (std::size_t i = 0; i < c.advances.size(); ++i) {
        // The counter limits the search and is reset here by hand, so that each advance can again
        // examine three slots. The video rotation has a counter of its own.
        hub().RotationAdCheckCount = 0;
        hub().setNextInterstitialAdIndex();
        slots.push_back(hub().AdIndexAtRAdsList);
        hub().RotationVideoAdCheckCount = 0;
        hub().setNextVideoAdIndex();
        videoSlots.push_back(hub().AdIndexAtVideoRAdsList);
    }
    EXPECT_EQ(slots, c.advances);
    EXPECT_EQ(videoSlots, c.advances);
}

// For {0, 0, 0, 0, 2} the start examines slots 0, 1, 2 and stops at 2, still empty. The next
// advance passes 3 and finds 4; the one after examines 0, 1, 2 and stops at 2 again.
INSTANTIATE_TEST_SUITE_P(Pacing, RotationTest,
                         ::testing::Values(RotationCase{{1, 2, 3}, 0, {1, 2, 0, 1}},
                                           RotationCase{{0, 2, 0}, 1, {1, 1}},
                                           RotationCase{{0, 0, 0, 0, 2}, 2, {4, 2, 4}},
                                           RotationCase{{2}, 0, {0, 0}}, RotationCase{{0, 1}, 1, {1, 1}},
                                           RotationCase{{1, 0, 3}, 0, {2, 0}}),
                         [](const auto& info) { return info.param.PrintedName(); });

TEST_F(ServicesTest, EmptySlotsLeaveAnAttemptWithoutAnAdvertThenTheRotationMovesOn) {
    BootToMenu();
    // Without an interval the two attempts can follow each other at once, and the slot alone
    // decides what happens.
    hub().AdDelay = 0;
    hub().RotationAdsList = {0, 0, 0, 0, 2};
    hub().SetInitialAdIndex();
    ASSERT_EQ(hub().AdIndexAtRAdsList, 2);
    (void)NewLines();
    // The attempt meets the empty slot 2 and shows nothing, but still moves the rotation on past
    // slot 3 to slot 4.
    hub().ShowAd();
    EXPECT_TRUE(Log::Contains("----------- Ads Not Activated"));
    EXPECT_EQ(hub().AdIndexAtRAdsList, 4);
    // Slot 4 holds 2, the number of NetworkB.
    hub().ShowAd();
    EXPECT_TRUE(Has(NewLines(), "------- Show NetworkB interstitial"));
}

TEST_F(ServicesTest, TheLoadComesAtHalfTheRemainingIntervalAndTheShowWaitsForTheInterval) {
    BootToMenu();
    AdvanceTo(100);
    hub().LastAdShownTime = 100;  // the last attempt
    AdvanceTo(150);
    (void)NewLines();
    // The interval is 90 s, so the next advert is due at 190. At 150 there are 40 s left, and half
    // of that puts the load at 170; the checks at 169.9 and 170.1 enclose it.
    hub().RequestAd();
    EXPECT_TRUE(hub().IsInvoking("RequestAdWithDelay"));
    AdvanceTo(169.9);
    EXPECT_FALSE(Has(NewLines(), "------- LoadNetworkAInterstitial ready=False"));
    AdvanceTo(170.1);
    EXPECT_TRUE(Has(NewLines(), "------- LoadNetworkAInterstitial ready=False"));
    AdvanceTo(185);
    Log::Clear();
    // At 185 only 85 of the 90 s have passed, so the attempt is refused although an advert is
    // loaded.
    hub().ShowAd();
    EXPECT_TRUE(Log::Contains("------- Wait for addelay or Ads Not Activated"));
    EXPECT_EQ(hub().LastAdShownTime, 100) << "a refused attempt leaves the interval as it was";
    AdvanceTo(190);
    Log::Clear();
    hub().ShowAd();
    EXPECT_FALSE(Log::Contains("Wait for addelay"));
    // An accepted attempt restarts the interval from now; the tolerance allows the clock to stand
    // slightly off 190.
    EXPECT_NEAR(hub().LastAdShownTime, 190, 0.02);
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), "NetworkA");
}

TEST_F(ServicesTest, OnlyTheLatestRequestStaysPending) {
    BootToMenu();
    // Starts a full interval of 90 s, so the first request plans its load 45 s ahead.
    hub().LastAdShownTime = Time::time();
    hub().RequestAd();
    Advance(10);
    hub().RequestAd();  // due in 80 s: the load moves to 40 s from now
    (void)NewLines();
    // This is 45 s after the first request, when its load would have come, and still short of the
    // 40 s of the second.
    Advance(35);
    EXPECT_FALSE(Has(NewLines(), "------- LoadNetworkAInterstitial ready=False"))
        << "the first request was cancelled";
    // Now 41 s after the second request, just past its load.
    Advance(6);
    EXPECT_TRUE(Has(NewLines(), "------- LoadNetworkAInterstitial ready=False"));
}

TEST_F(ServicesTest, ALevelCompletedTooSoonAfterTheLastAdvertShowsNone) {
    BootToMenu();
    hub().LastAdShownTime = Time::time();
    Advance(30);
    // The page waits 2 s before its attempt, which then comes about 32 s after the last advert,
    // well inside the 90 s interval.
    hub().LcAdDelay = 2;
    hub().RunActions(AdManager::PageType::LC, 4, 0);
    Advance(2.1);
    EXPECT_TRUE(Log::Contains("------- Wait for addelay or Ads Not Activated"));
    EXPECT_EQ(AdOnScreen(), "");
}

TEST_F(ServicesTest, OneSlotLoadsNoNetworkBAndLaterSlotsLoadNoNetworkA) {
    BootToMenu();
    // Slot 0 holds NetworkB's number, yet no NetworkB advert is loaded: the list has no slot 1.
    hub().RotationAdsList = {2};
    hub().SetInitialAdIndex();
    hub().RequestAd();
    Advance(0.5);
    EXPECT_EQ(mediator().NetworkBInterstitialAd, nullptr) << "slot 1 does not exist";
    hub().RotationAdsList = {0, 1};
    hub().SetInitialAdIndex();
    hub().RequestAd();
    Advance(0.5);
    // Nothing has been shown since the boot, so this also tells that the earlier request with {2}
    // loaded no NetworkA advert.
    EXPECT_FALSE(NetworkA::IsInterstitialReady()) << "slot 0 is empty";
    hub().RotationAdsList = {1, 3};
    hub().SetInitialAdIndex();
    hub().RequestAd();
    // Checked before time advances: RequestAd sets the flag itself, while NetworkA's load needs
    // the wait below.
    EXPECT_TRUE(mediator().IsEnableNetworkCInterstitial);
    Advance(0.5);
    EXPECT_TRUE(NetworkA::IsInterstitialReady());
}

TEST_F(ServicesTest, PageActionsFollowThePageSwitches) {
    BootToMenu();
    // A switch that is on holds its own position counted from one, and zero is off. The first is
    // off here, yet Menu still requests an advert.
    hub().AdInPages = {0, 2, 3, 4, 5, 6};
    using P = AdManager::PageType;
    struct Case {
        P page;
        bool requests;
        bool schedules;
    };
    for (Case c : {Case{P::Menu, true, false}, Case{P::LvlSelection, false, true},
                   Case{P::Upgrade, false, true}, Case{P::InGame, true, false}, Case{P::LC, false, true},
                   Case{P::LF, false, true}, Case{P::PreLF, false, true}}) {
        SCOPED_TRACE(AdManager::PageName(c.page));
        // Removes the attempt the previous page left pending, which would otherwise make
        // IsInvoking true for a page that schedules nothing.
        hub().CancelInvoke("ShowAd");
        Log::Clear();
        hub().RunActions(c.page, 1, 0);
        EXPECT_TRUE(Log::Contains("----- RunActions pageType=" + AdManager::PageName(c.page)));
        EXPECT_EQ(Log::Contains("-------Gameconcontroller RequestAd"), c.requests);
        EXPECT_EQ(hub().IsInvoking("ShowAd"), c.schedules);
    }
    // The reverse setting: with the last five switches off, none of the five scheduling pages may
    // leave an attempt pending.
    hub().AdInPages = {1, 0, 0, 0, 0, 0};
    hub().CancelInvoke("ShowAd");
    for (P page : {P::LvlSelection, P::Upgrade, P::LC, P::LF, P::PreLF}) hub().RunActions(page, 1, 0);
    EXPECT_FALSE(hub().IsInvoking("ShowAd"));
    Log::Clear();
    // A value outside the enumeration must be tolerated; the log then carries its number in place
    // of a name.
    hub().RunActions(static_cast<P>(9), 1, 0);
    EXPECT_TRUE(Log::Contains("----- RunActions pageType=9"));
}

TEST_F(ServicesTest, LevelCompleteUnlocksAchievementsAndSubmitsOnlyAScore) {
    BootToMenu();
    pages.calls.clear();
    hub().RunActions(AdManager::PageType::LC, 7, 0);
    hub().RunActions(AdManager::PageType::LC, 8, 1200);
    // Comparing the whole list fixes the order too: for level 8 the achievement comes before the
    // score. Level 7 has a score of 0, so nothing is submitted for it.
    EXPECT_EQ(pages.calls, (std::vector<std::string>{"Check_UnlockAchievement 7", "Check_UnlockAchievement 8",
                                                     "SubmitScoreToLB 1200"}));
}

TEST_F(ServicesTest, PromptsAfterListedLevels) {
    BootToMenu();
    // Level 5 is in both lists, so it shows which prompt comes first: rating, then sharing once
    // the game is rated, then none. Level 6 can ask for sharing alone.
    hub().RatingPopInLevels = {5};
    hub().SharingPopInLevels = {5, 6};
    struct Case {
        const char* rated;
        const char* shared;
        int level;
        bool online;
        const char* prompt;  // empty: none
    };
    for (Case c :
         {Case{"false", "false", 5, true, "ShowRatePopUp"}, Case{"true", "false", 5, true, "ShowSharePopUp"},
          Case{"true", "true", 5, true, ""}, Case{"false", "false", 6, true, "ShowSharePopUp"},
          Case{"false", "false", 7, true, ""}, Case{"false", "false", 5, false, ""}}) {
        SCOPED_TRACE(std::to_string(c.level) + " rated " + c.rated + " shared " + c.shared);
        Prefs::SetString("IsRated", c.rated);
        Prefs::SetString("IsFBShared", c.shared);
        Sandbox::Set("network.reachable", c.online ? "true" : "false");
        pages.calls.clear();
        // The result comes at once and says whether a prompt was scheduled; the page call itself
        // follows later.
        EXPECT_EQ(hub().CheckAndDisplayPopUp(c.level), std::string(c.prompt) != "");
        // 0.9 s and then 0.2 s more enclose the delay, which must fall between 0.9 and 1.1 s.
        Advance(0.9);
        EXPECT_TRUE(pages.calls.empty()) << "the prompt waits PopUpDelayTime";
        Advance(0.2);
        EXPECT_EQ(pages.calls.empty() ? "" : pages.calls.back(), std::string(c.prompt));
    }
}

TEST_F(ServicesTest, OfflineNothingLoadsYetADueAttemptStillCounts) {
    BootToMenu();
    Sandbox::Set("network.reachable", "false");
    Log::Clear();
    hub().RequestAd();
    EXPECT_FALSE(hub().IsInvoking("RequestAdWithDelay"));
    EXPECT_FALSE(Log::Contains("LoadNetworkAInterstitial"));
    // The attempt is due and finds nothing to show, but it still restarts the interval, so the
    // next one has to wait the full delay.
    hub().ShowAd();
    EXPECT_TRUE(Log::Contains("------- Interstital ads not ready to display"));
    EXPECT_NEAR(hub().LastAdShownTime, Time::time(), 0.02);
}

TEST_F(ServicesTest, ARewardedVideoAskedForWithAnEmptyListShowsNothingButKeepsTheReward) {
    BootToMenu();
    hub().RotationVideoAdsList.clear();
    // With no slot to pick a provider from, no video starts; the amount and type are stored all
    // the same.
    hub().ShowRewardVideo(100, AdManager::RewardType::Coins);
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), "");
    EXPECT_EQ(hub().VideoRewardCoins, 100);
    EXPECT_EQ(hub().VideoRewardType, AdManager::RewardType::Coins);
}

TEST_F(ServicesTest, ASlotPastAShrunkListCountsAsEmpty) {
    BootToMenu();
    hub().AdIndexAtRAdsList = 2;
    hub().RotationAdsList = {1};  // shrunk without a new start of the rotation
    // Index 2 lies beyond the single slot. It is handled as an empty slot instead of being read,
    // and the advance brings it back to 0.
    hub().ShowAd();
    EXPECT_TRUE(Log::Contains("----------- Ads Not Activated"));
    EXPECT_EQ(hub().AdIndexAtRAdsList, 0);
}

}  // namespace
}  // namespace redline::testing
