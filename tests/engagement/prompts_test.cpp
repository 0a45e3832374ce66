// The rating and share prompts as the player meets them: after listed levels on the result page
// and from the menu's rate button; which stars lead to the store, the flags, and the rewards that
// come two seconds after the tap.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engagement/engagement_fixture.h"
#include "param_names.h"
#include "platform/device/web_view_library.h"

namespace redline::testing {
namespace {

// Takes the rating and share prompts from the tap that opens them to the reward that follows. The
// profile flags IsRated and IsFBShared are set by the tap itself, before any coins arrive, and a
// set IsRated keeps the rating from being offered again; the share tests set it beforehand to keep
// that prompt out of the way. Values on the hub are changed after the launch and before the prompt
// opens, so the prompt works with the test's values.
struct StarCase {
    std::string name;
    std::vector<int> taps;
    // Follows the highest star tapped, so {5, 2} leaves five lit.
    int lit;
    // Follows the last star tapped: 4 or 5 gives the store button, 3 or fewer the thank-you
    // button.
    bool rateButton;
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class StarChoices : public EngagementTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarChoices, LightTheStarsAndShowOneOfTheTwoButtons) {
    LaunchToMenu();
    ASSERT_TRUE(Tap("RateClicked()"));
    ASSERT_EQ(Fields("RatePage")["open"], true);
    EXPECT_EQ(Fields("RatePage")["litStars"], 0);
    // Neither button may show before a star is chosen, or the prompt could be left without a
    // choice.
    EXPECT_FALSE(Shown("RateClick()"));
    EXPECT_FALSE(Shown("ThankYouClick()"));
    for (int star : GetParam().taps) ASSERT_TRUE(Tap("StarClick(" + std::to_string(star) + ")"));
    EXPECT_EQ(Fields("RatePage")["litStars"], GetParam().lit);
    EXPECT_EQ(Shown("RateClick()"), GetParam().rateButton);
    EXPECT_EQ(Shown("ThankYouClick()"), !GetParam().rateButton);
    EXPECT_EQ(Prefs::GetString("IsRated", "false"), "false") << "choosing is not yet leaving";
}

INSTANTIATE_TEST_SUITE_P(Cases, StarChoices,
                         ::testing::Values(StarCase{"four", {4}, 4, true}, StarCase{"three", {3}, 3, false},
                                           StarCase{"one", {1}, 1, false}, StarCase{"five", {5}, 5, true},
                                           // Lowering leaves the higher choice's stars lit.
                                           StarCase{"five_then_two", {5, 2}, 5, false},
                                           StarCase{"two_then_four", {2, 4}, 4, true}),
                         PrintedName());

TEST_F(EngagementTest, AListedLevelOffersTheRatingWhoseStoreButtonPaysTwoSecondsLater) {
    LaunchToMenu();
    // Differs from the 200 in the configured text below, so the payment is seen to come from this
    // field and not from the wording.
    hub().RateCoins = 50;
    WinLevel(3);  // in the bundled document's RateInLvls
    EXPECT_FALSE(Shown("RatePage"));
    Advance(1.1);  // the hub's PopUpDelayTime
    ASSERT_TRUE(Shown("RatePage"));
    EXPECT_EQ(TextOf("Desc"), "Enjoying the races? Rate us five stars and take 200 coins.");
    ASSERT_TRUE(Tap("StarClick(5)"));
    // Read after the win, so that the level's own reward is not taken for the rating's.
    const int before = Coins();
    Links::ClearOpened();
    ASSERT_TRUE(Tap("RateClick()"));
    EXPECT_EQ(Prefs::GetString("IsRated", "false"), "true");
    EXPECT_FALSE(Shown("RatePage"));
    // In the form the link is handed over in: the parser writes the store host with its path.
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"market://details/?id=com.quorvale.redline"});
    // Tap itself runs one frame, so this stands at about 1.92 seconds after the tap, and the next
    // step at about 2.12, on either side of the two-second delay.
    Advance(1.9);
    EXPECT_EQ(Coins(), before);
    Advance(0.2);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Rating!");
    EXPECT_EQ(TextOf("RewardDesc"), "Your reward 50 Coins");
    EXPECT_FALSE(hub().CheckAndDisplayPopUp(3)) << "a rated game is not asked again";

    // Back in the menu, the rate button is greyed from the start.
    ASSERT_TRUE(Tap("Home()"));
    Advance(0.5);
    EXPECT_EQ(Fields("RateBtnHandler")["interactable"], false);
}

TEST_F(EngagementTest, TheThankYouButtonEndsTheRatingWithoutStoreOrCoinsAndGreysTheRateButtonAtOnce) {
    LaunchToMenu();
    const int before = Coins();
    ASSERT_TRUE(Tap("RateClicked()"));
    ASSERT_TRUE(Tap("StarClick(2)"));
    Links::ClearOpened();
    ASSERT_TRUE(Tap("ThankYouClick()"));
    EXPECT_EQ(Prefs::GetString("IsRated", "false"), "true");
    EXPECT_EQ(Fields("RateBtnHandler")["interactable"], false) << "greyed as the prompt closes";
    // Longer than the two seconds a reward takes, so a late payment would be caught.
    Advance(3);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Links::Opened().empty());
}

TEST_F(EngagementTest, ClosingTheRatingBeforeChoosingLeavesItToBeOfferedAgain) {
    LaunchToMenu();
    ASSERT_TRUE(Tap("RateClicked()"));
    ASSERT_TRUE(Tap("Close()"));
    EXPECT_FALSE(Shown("RatePage"));
    EXPECT_EQ(Prefs::GetString("IsRated", "false"), "false");
    EXPECT_EQ(Fields("RateBtnHandler")["interactable"], true);
    // IsRated is still "false", so a listed level offers the rating again.
    EXPECT_TRUE(hub().CheckAndDisplayPopUp(3));
}

TEST_F(EngagementTest, AnEmptyConfiguredTextLeavesThePagesOwnDescription) {
    LaunchToMenu();
    // An empty text is not copied over the label; the page keeps the description it was built
    // with.
    hub().RateDesc.clear();
    ASSERT_TRUE(Tap("RateClicked()"));
    EXPECT_EQ(TextOf("Desc"), "Tell us how you like it: tap the stars.");
}

TEST_F(EngagementTest, TheSharePromptCannotBeClosedForTwoAndAHalfSecondsAndPaysForTheShare) {
    LaunchToMenu();
    Prefs::SetString("IsRated", "true");
    hub().ShareCoins = 150;
    WinLevel(5);  // in ShareInLvls
    Advance(1.1);
    ASSERT_TRUE(Shown("SharePage"));
    EXPECT_EQ(TextOf("Desc"), "Tell your friends about the game and take 150 coins.");
    // The prompt opened at most a moment before the check above, so this still falls within its
    // first two and a half seconds. The 0.8 seconds after it cover the rest of the wait and the
    // button's growth to full size.
    Advance(2.3);
    EXPECT_EQ(Fields("SharePage")["CloseBtnScale"], 0.0) << "no way out yet";
    Advance(0.8);
    EXPECT_NEAR(Fields("SharePage")["CloseBtnScale"].get<double>(), 1.0, 0.05);

    const int before = Coins();
    ASSERT_TRUE(Tap("ShareClick()"));
    EXPECT_EQ(Prefs::GetString("IsFBShared", "false"), "true");
    EXPECT_FALSE(Shown("SharePage"));
    Advance(0.1);
    EXPECT_TRUE(WebViewLibrary::Current().shareDialogShowing()) << "the share link went to the share dialog";
    EXPECT_EQ(TextOf("ShareDialogLink"), "https://quorvale.example/redline");
    // With the 0.1 seconds above and the tap's frame this passes two seconds, when the reward is
    // due.
    Advance(2);
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Sharing!");
}

TEST_F(EngagementTest, AShareWithoutAConfiguredRewardSetsTheFlagAndPaysNothing) {
    LaunchToMenu();
    Prefs::SetString("IsRated", "true");
    hub().ShareCoins = 0;
    WinLevel(12);
    Advance(1.1);
    ASSERT_TRUE(Shown("SharePage"));
    const int before = Coins();
    ASSERT_TRUE(Tap("ShareClick()"));
    // Past the reward delay, so neither coins nor the popup can still be on the way. The flag is
    // set even without a reward.
    Advance(3);
    EXPECT_EQ(Prefs::GetString("IsFBShared", "false"), "true");
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Shown("CoinsAddedPopUp"));
}

}  // namespace
}  // namespace redline::testing
