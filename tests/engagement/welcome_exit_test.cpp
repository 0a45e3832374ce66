// The welcome gift of a fresh installation, the back key in each state of the exit prompt and the
// web-view bridge, and the first launch's screen-mode fix.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engagement/engagement_fixture.h"
#include "engagement/exit_pop_up.h"
#include "engagement/web_view_controller.h"
#include "engagement/welcome_gift_page.h"
#include "param_names.h"
#include "platform/device/web_view_library.h"
#include "platform/ui/button.h"

namespace redline::testing {
namespace {

TEST_F(EngagementTest, AFreshInstallationShowsTheGiftBeforeTheMenuPaysItOnceAndNeverAgain) {
    Launch();
    Advance(1.5);
    EXPECT_EQ(SceneName(), "Start");
    ASSERT_TRUE(Shown("WelcomeGiftPage"));
    // The mark is already stored while the page is still up, so it does not depend on the claim,
    // and a page closed without one has used up the offer too.
    EXPECT_EQ(Prefs::GetString("IsGotWelcomeGift", "false"), "true") << "offered is given";
    Button* claim = WelcomeGiftPage::instance->ClaimBtn->GetComponent<Button>();
    // The page goes with the start scene once the frame ends: looked at before.
    ASSERT_EQ(driver->Tap("claimBtnClick()")["ok"], true);
    EXPECT_FALSE(claim->interactable);
    EXPECT_FALSE(Shown("WelcomeGiftPage"));
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(Shown("CoinsAddedPopUp")) << "a gift needs no coins-added pop-up";
    Advance(0.3);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(TextOf("MoneyAvail"), "500");

    // Emptied so that the count below speaks for the second launch alone.
    Log::Clear();
    Launch();
    Advance(1.5);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Count(NewLines(), "------- WelcomeGiftPage Open"), 0);
    EXPECT_EQ(Coins(), 500);
}

TEST_F(EngagementTest, ClosingTheGiftForfeitsItAndAGiftOfNothingStillLeadsToTheMenu) {
    Launch();
    Advance(1);
    ASSERT_TRUE(Tap("Close()"));
    Advance(0.3);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Coins(), 0);

    // A new profile in memory, so that the gift is offered again. With the first half's
    // IsGotWelcomeGift still stored, the launch would go straight to the menu and there would be
    // no claim button to tap.
    Prefs::UseMemory(ProfileKeys::Schema());
    Launch();
    hub().WelcomeGiftReward = 0;
    Advance(1);
    ASSERT_TRUE(Tap("claimBtnClick()"));
    Advance(0.3);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Coins(), 0);
}

// The back key's cases: the state before it and what it leads to.
struct BackCase {
    std::string name;
    // Reachability for the key press under test; the steps that build the state before it may run
    // with another value.
    bool online;
    // False empties the hub's ExitLink, which leaves an online key press no exit page to show.
    bool exitLink;
    bool nativeOpen;     // the game's own prompt is showing
    const char* bridge;  // "" nothing, "moregames", "exit": the view the bridge has showing
    bool nativeAfter;
    // Takes the same three values as bridge, and is held against both the bridge's flags and the
    // library's own views.
    const char* bridgeAfter;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyCases : public EngagementTest, public ::testing::WithParamInterface<BackCase> {};

// Turns the bridge's two flags into the strings the cases use, more-games first. Without a
// controller it gives "?", which no case expects, so the comparison fails instead of reading
// through a null pointer.
const char* BridgeState() {
    WebViewController* w = WebViewController::instance;
    if (!w) return "?";
    return w->showWebView ? "moregames" : w->showExitView ? "exit" : "";
}

TEST_P(BackKeyCases, LeadsWhereTheStateSays) {
    const BackCase& c = GetParam();
    LaunchToMenu();
    if (!c.exitLink) hub().ExitLink.clear();
    if (c.nativeOpen) {
        // Offline first, because a key press online would show the exit page instead of the game's
        // prompt.
        Sandbox::Set("network.reachable", "false");
        BackKey();
        ASSERT_TRUE(ExitPopUp::instance->isNativeExtiOpened);
    }
    if (std::string(c.bridge) == "moregames") hub().ShowMoreGames();
    if (std::string(c.bridge) == "exit") WebViewController::instance->BackPressedAction();
    // Set last, since opening the prompt above has switched the network off. In
    // come_online_closes_the_games_prompt the first key opens the prompt offline, this line brings
    // the network back, and the second key closes the prompt without showing the exit page.
    Sandbox::Set("network.reachable", c.online ? "true" : "false");
    BackKey();
    EXPECT_EQ(ExitPopUp::instance->isNativeExtiOpened, c.nativeAfter);
    EXPECT_EQ(Shown("ExitInNoNet"), c.nativeAfter);
    EXPECT_STREQ(BridgeState(), c.bridgeAfter);
    // The bridge keeps its own flags beside the library's views; both are checked so that they
    // cannot drift apart unnoticed.
    EXPECT_EQ(WebViewLibrary::Current().exitViewShowing(), std::string(c.bridgeAfter) == "exit");
    EXPECT_EQ(WebViewLibrary::Current().moreGamesShowing(), std::string(c.bridgeAfter) == "moregames");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyCases,
    ::testing::Values(BackCase{"offline_opens_the_games_prompt", false, true, false, "", true, ""},
                      BackCase{"offline_again_closes_it", false, true, true, "", false, ""},
                      BackCase{"online_shows_the_exit_page", true, true, false, "", false, "exit"},
                      BackCase{"online_without_exit_page_opens_the_games_prompt", true, false, false, "",
                               true, ""},
                      BackCase{"come_online_closes_the_games_prompt", true, true, true, "", false, ""},
                      BackCase{"online_hides_the_more_games_page", true, true, false, "moregames", false, ""},
                      BackCase{"online_hides_the_exit_page", true, true, false, "exit", false, ""},
                      // A view of the bridge showing counts as online.
                      BackCase{"offline_hides_the_exit_page", false, true, false, "exit", false, ""}),
    PrintedName());

TEST_F(EngagementTest, TheLibraryTellingAViewWentPutsTheBridgeBackSoTheNextKeyShowsTheExitPage) {
    LaunchToMenu();
    BackKey();
    ASSERT_STREQ(BridgeState(), "exit");
    ASSERT_TRUE(Tap("StayInGame()"));  // the library's own button: the view goes, and it says so
    Advance(0.1);
    EXPECT_STREQ(BridgeState(), "");
    // Were the exit flag still set, this key would count as hiding the exit page and show nothing,
    // as in online_hides_the_exit_page.
    BackKey();
    EXPECT_STREQ(BridgeState(), "exit");
    EXPECT_TRUE(WebViewLibrary::Current().exitViewShowing());
}

TEST_F(EngagementTest, ABackKeyAPageTookGoesBackAndAsksNothing) {
    LaunchToMenu();
    ASSERT_TRUE(Tap("ShowMenu(1)"));
    Advance(0.5);
    BackKey();
    Advance(0.5);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_STREQ(BridgeState(), "");
    EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
}

TEST_F(EngagementTest, QuittingFromTheGamesPromptOrTheExitPageEndsTheGame) {
    LaunchToMenu();
    Sandbox::Set("network.reachable", "false");
    BackKey();
    Advance(1);
    ASSERT_TRUE(Tap("NoClick()"));
    EXPECT_FALSE(Shown("ExitInNoNet"));
    EXPECT_FALSE(Application::quitRequested());
    BackKey();
    ASSERT_TRUE(Tap("YesClick()"));
    EXPECT_TRUE(Application::quitRequested());

    // Clears the quit request of the first half, which would otherwise satisfy the last check by
    // itself.
    Application::Reset();
    // The prompt is still up after YesClick. It has to go first, because an online key press with
    // the prompt open only closes it and never reaches the exit page.
    ASSERT_TRUE(Tap("NoClick()"));
    Sandbox::Set("network.reachable", "true");
    BackKey();
    ASSERT_TRUE(Tap("ExitApp()"));  // the library's quit button sends ExitApp
    Advance(0.1);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(EngagementTest, TheFirstLaunchLeavesAndReentersFullScreenOnce) {
    Application::SetFullScreen(true);
    Launch();
    // Full screen is off from the launch on and comes back between 0.9 and 1.1 seconds later.
    EXPECT_FALSE(Application::fullScreen());
    Advance(0.9);
    EXPECT_FALSE(Application::fullScreen());
    Advance(0.2);
    EXPECT_TRUE(Application::fullScreen());
    EXPECT_EQ(Prefs::GetInt("EnableFullScreen", 0), 1);

    Launch();
    EXPECT_TRUE(Application::fullScreen()) << "later launches leave the screen alone";
    // A window stays a window on the desktop.
    Prefs::UseMemory(ProfileKeys::Schema());
    // Started in a window, the game must not be put into full screen by the same step, though the
    // step still counts as done and stores its 1.
    Application::SetFullScreen(false);
    Launch();
    Advance(1.2);
    EXPECT_FALSE(Application::fullScreen());
    EXPECT_EQ(Prefs::GetInt("EnableFullScreen", 0), 1);
}

}  // namespace
}  // namespace redline::testing
