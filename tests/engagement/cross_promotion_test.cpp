// Cross-promotion as the bundled configuration sets it up: the level-complete tile turns across
// launches, the menu advert opens once a run, and the web-view bridge's more-games page and its
// OpenLink message, which only an application identifier may complete.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/engagement_fixture.h"
#include "engagement/web_view_controller.h"
#include "platform/device/web_view_library.h"

namespace redline::testing {
namespace {

// Follows cross-promotion through real launches and compares what the components report with the
// stored profile values and the recorded links. The profile outlives each launch while the engine
// and driver are rebuilt, which lets one test follow the stored tile index over several runs.
// Recorded links are cleared just before the tap or message whose link is compared.
TEST_F(EngagementTest, TheTileOfTheLevelCompletePageTurnsAcrossLaunchesAndWraps) {
    // The bundled document lists four entries, the first and the last sharing one picture.
    std::vector<int> shown;
    for (int launch = 0; launch < 5; ++launch) {
        LaunchToMenu();
        WinLevel(1);
        const nlohmann::json tiles = Fields("LCMoreGames");
        EXPECT_EQ(tiles["MgListCount"], 4);
        EXPECT_EQ(tiles["tilesWithPictures"], 4);
        shown.push_back(tiles["shownTile"].get<int>());
        // The stored index is the tile just shown, not the next one. The default of -1 matches no
        // tile, so a missing key fails here.
        EXPECT_EQ(Prefs::GetInt("LastShownMGIndex", -1), shown.back());
    }
    // Four tiles need a fifth launch to show the wrap from 3 to 0. The extra parentheses keep the
    // macro from splitting its arguments at the commas of the list.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));

    Links::ClearOpened();
    ASSERT_TRUE(Tap("MGBtnClick(0)"));
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"market://details/?id=com.quorvale.driftkings"});
}

TEST_F(EngagementTest, AStoredTileBeyondTheListOrBelowItStartsAgainAtTheFirst) {
    // 5 lies past the last index, 3 is the last index and so wraps, and -5 lies below the list.
    for (int stored : {5, 3, -5}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("LastShownMGIndex", stored);
        LaunchToMenu();
        WinLevel(1);
        EXPECT_EQ(Fields("LCMoreGames")["shownTile"], 0);
    }
    EXPECT_TRUE(Log::Contains("\"LastShownMGIndex\" -5 is no tile"));
}

TEST_F(EngagementTest, ALossShowsNoTile) {
    LaunchToMenu();
    // The same record as WinLevel writes, with the two flags swapped, since WinLevel can record
    // only a win.
    session.lastRace = {2, 1, false, true, 0, 0};
    SceneManager::LoadScene(kResultSceneName);
    Advance(0.2);
    EXPECT_FALSE(Shown("LCMoreGames"));
}

TEST_F(EngagementTest, TheMenuAdvertOpensOnceARunAndItsCloseButtonWaits) {
    Prefs::SetString("IsGotWelcomeGift", "true");
    // LaunchToMenu would run half a second past the menu's arrival. Stepping by single frames
    // keeps the 0.9 seconds below measured from the arrival itself.
    Launch();
    while (SceneName() != "Menu") Advance(1.0 / 60);
    Advance(0.9);
    EXPECT_FALSE(Shown("MenuAdPage")) << "it waits menuAdDelay";
    Advance(0.2);
    ASSERT_TRUE(Shown("MenuAdPage"));
    EXPECT_EQ(Fields("MenuAdPage")["MenuAdImg"]["width"], 640);
    Advance(2.3);
    EXPECT_EQ(Fields("MenuAdPage")["CloseBtnScale"], 0.0);
    Advance(0.8);
    EXPECT_NEAR(Fields("MenuAdPage")["CloseBtnScale"].get<double>(), 1.0, 0.05);
    Links::ClearOpened();
    ASSERT_TRUE(Tap("MenuAdClick()"));
    EXPECT_TRUE(Log::Contains("MenuAdLink=market://details?id=com.quorvale.nitrocity"));
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"market://details/?id=com.quorvale.nitrocity"});
    EXPECT_FALSE(Shown("MenuAdPage"));

    // Back from a race in the same run: no advert.
    WinLevel(1);
    ASSERT_TRUE(Tap("Home()"));
    // Three seconds is well past the delay seen above, so an advert that is merely late would show
    // too.
    Advance(3);
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_FALSE(Shown("MenuAdPage"));
}

TEST_F(EngagementTest, TheMoreGamesButtonShowsTheConfiguredPageThroughTheBridge) {
    LaunchToMenu();
    ASSERT_TRUE(Tap("moreGames()"));
    EXPECT_TRUE(WebViewController::instance->showWebView);
    EXPECT_TRUE(WebViewLibrary::Current().moreGamesShowing());
    EXPECT_EQ(TextOf("MoreGamesViewLink"), "https://quorvale.example/moregames?from=com.quorvale.redline");
    EXPECT_EQ(WebViewLibrary::Current().preloadedExitLink(),
              "https://quorvale.example/exit?from=com.quorvale.redline");
}

TEST_F(EngagementTest, OpenLinkOpensTheStorePageOfAnIdentifierAndNothingForAnythingElse) {
    LaunchToMenu();
    Links::ClearOpened();
    WebViewLibrary::SendMessage("OpenLink", "com.quorvale.truckjam");
    Advance(0.1);
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"market://details/?id=com.quorvale.truckjam"});
    EXPECT_TRUE(Log::Contains("---------- OpenLink=com.quorvale.truckjam"));

    // These break the form in different ways: characters that would extend the link, an empty
    // value, a single part, an empty part, or a part that starts with a digit.
    for (const char* hostile :
         {"com.x&referrer=evil", "com.x#frag", "../../etc/passwd", "com x", "com.x;rm -rf",
          "https://evil.example", "", "single", "com..x", "com.1x", ".com.x"}) {
        Links::ClearOpened();
        WebViewLibrary::SendMessage("OpenLink", hostile);
        Advance(0.1);
        EXPECT_TRUE(Links::Opened().empty()) << hostile;
    }
    EXPECT_TRUE(Log::Contains("is not an application identifier; nothing opened"));
}

}  // namespace
}  // namespace redline::testing
