// The hub's start-up: the welcome gift on the first run, the wait for the menu advert picture
// (at most 8 s, less when the picture comes first), the offline start, and the menu advert page
// once per run.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/content.h"
#include "services_fixture.h"
#include "support/loopback_server.h"

namespace redline::testing {
namespace {

using Answer = LoopbackServer::Answer;

// Binary mode keeps the bytes unchanged on every platform. If the file cannot be opened, the
// result is an empty string.
std::string MenuPicture() {
    std::ifstream in(ContentDir() / "remote/Quorvale/pictures/menu_ad_common.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StartUpTest : public ServicesTest {
  protected:
    LoopbackServer server;
    // The category document names a menu advert picture that takes `pictureSeconds` to come.
    void ServeMenuAdvert(double pictureSeconds, const std::string& mimg = "../pics/menu.png") {
        // Replaces the unanswering host from the fixture, so it has to run before the boot, when
        // the hub takes its addresses.
        Sandbox::Set("config.host", server.host());
        // With the common document missing, the category document alone supplies the advert.
        server.Serve("/ads2018/allcomman.xml", Answer("").Status(404));
        // The picture path is relative to this document: "../pics/menu.png" from
        // /Quorvale/categoryxml/ leads to /Quorvale/pics/menu.png.
        server.Serve(
            "/Quorvale/categoryxml/Racing.xml",
            Answer(
                R"(<games><com.quorvale.redline mimg=")" + mimg +
                R"(" linkto="https://l.example" MgLink="https://m.example" exitLink="https://e.example"/></games>)"));
        // Served even when mimg names something else, so a test can check that nobody asked for
        // it. Only the picture is delayed, not the document.
        server.Serve("/Quorvale/pics/menu.png",
                     Answer(MenuPicture()).Type("image/png").After(pictureSeconds));
    }
    // Draining empties the log, so this counts openings since the previous drain. rfind with
    // position 0 matches only at the start of the line, and each match adds 1.
    [[nodiscard]] int MenuOpenings() const {
        int n = 0;
        for (const auto& line : Log::Drain().debug) n += line.rfind("-------- CallToOpenMenuScene", 0) == 0;
        return n;
    }
};

// Ten seconds exceed the 8-second limit, yet the start scene stays because the gift page holds the
// menu back. The gift is marked as got when the page opens, before it is claimed.
TEST_F(StartUpTest, TheFirstRunOpensTheWelcomeGiftPageAndTheMenuOnlyAfterIt) {
    pages.hasWelcomeGift = true;
    ServeMenuAdvert(0);
    Boot(/*firstRun=*/true);
    Advance(10);
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_EQ(pages.Count("OpenWelcomeGiftPage"), 1);
    EXPECT_EQ(Prefs::GetString("IsGotWelcomeGift"), "true");
    EXPECT_TRUE(Log::Contains("------Give welcome gift"));
    ASSERT_TRUE(hub().menuAdImg) << "the picture came while the gift page showed";
    // The page is claimed: it closes and hands back to the hub, which finds the picture there.
    pages.welcomeGiftShowing = false;
    // The picture is already there, so the menu opens within 0.1 s instead of after another wait.
    // The gift page must not open a second time.
    hub().LoadFirstScene();
    Advance(0.1);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(pages.Count("OpenWelcomeGiftPage"), 1);
}

TEST_F(StartUpTest, WithoutAWelcomeGiftPageTheGiftCountsAsClaimed) {
    // Undoes the registration made by SetUp, leaving the hub with no pages to call.
    EngagementPages::Register(nullptr);
    Sandbox::Set("network.reachable", "false");
    Boot(/*firstRun=*/true);
    Advance(1.0 / 60);  // the hub starts
    EXPECT_TRUE(Log::Contains("------- no welcome-gift page: the gift counts as claimed, on to the menu"));
    EXPECT_EQ(Prefs::GetString("IsGotWelcomeGift"), "true");
    // Counting as claimed only sets the mark; no coins are paid.
    EXPECT_EQ(Coins(), 0);
    Advance(8.1);
    EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(StartUpTest, ThePictureArrivingAtThreeSecondsOpensTheMenuThen) {
    ServeMenuAdvert(3);
    Boot();
    Advance(2.8);
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_TRUE(GameObject::Find("Loading")) << "the loading screen shows while the start waits";
    // Steps in small slices, for at most 120 x 0.05 = 6 s, because the exact moment of arrival can
    // vary. The limit of 5 s below tells this opening from the 8-second one.
    for (int i = 0; i < 120 && SceneName() == "Start"; ++i) Advance(0.05);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_LT(Time::time(), 5.0);
    EXPECT_TRUE(Log::Contains("-------- CallToOpenMenuScene IsFromXml=True"));
    EXPECT_FALSE(GameObject::Find("Loading"));
    (void)MenuOpenings();
    // Carries the run past the 8-second limit. The drain just before it discards the first
    // opening, so a second request would show up as a count of 1.
    Advance(8);
    EXPECT_EQ(MenuOpenings(), 0) << "the 8-second wait finds the menu requested";
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 1);
}

// An empty mimg means there is no picture to fetch, so only the time limit opens the menu, between
// 7.9 s and 8.1 s.
TEST_F(StartUpTest, WithoutAPictureTheMenuOpensAfterEightSeconds) {
    ServeMenuAdvert(0, "");
    Boot();
    Advance(7.9);
    EXPECT_EQ(SceneName(), "Start");
    Advance(0.2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_TRUE(Log::Contains("-------- CallToOpenMenuScene IsFromXml=False"));
    EXPECT_EQ(server.hits("/Quorvale/pics/menu.png"), 0);
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 0);
}

// The server answers the request successfully, but with HTML. The failure is logged before the
// limit, yet it does not shorten the wait; only a real picture does.
TEST_F(StartUpTest, APictureThatIsNoPictureLeavesTheMenuAdvertOut) {
    ServeMenuAdvert(0, "../pics/not.png");
    server.Serve("/Quorvale/pics/not.png", Answer("<html>no</html>").Type("text/html"));
    Boot();
    Advance(7.9);
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_TRUE(Log::Contains("menuAd not loaded=not a picture"));
    Advance(0.2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_FALSE(hub().menuAdImg);
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 0);
}

// The documents are ready to be served, so zero hits shows that the hub never asked for them while
// offline.
TEST_F(StartUpTest, AnOfflineStartWaitsTheFullEightSecondsOnItsDefaults) {
    ServeMenuAdvert(0);
    Sandbox::Set("network.reachable", "false");
    Boot();
    Advance(7.9);
    EXPECT_EQ(SceneName(), "Start");
    Advance(0.2);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(server.hits("/Quorvale/categoryxml/Racing.xml"), 0);
    EXPECT_FALSE(hub().menuAdImg);
}

// IsMenuAdOpened lives on the hub, which outlasts the scene changes, so returning to the menu
// finds it set.
TEST_F(StartUpTest, TheMenuAdvertPageOpensOncePerRunAndOnlyWhenSwitchedOn) {
    ServeMenuAdvert(0);
    BootToMenu();
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 1);
    EXPECT_TRUE(hub().IsMenuAdOpened);
    SceneManager::LoadScene("Result");
    Advance(0.1);
    SceneManager::LoadScene("Menu");
    Advance(0.1);
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 1) << "not again on the return to the menu";
}

TEST_F(StartUpTest, AMenuAdvertSwitchedOffIsNotOpened) {
    ServeMenuAdvert(0);
    Boot();
    // The hub exists only after the boot, and the switch must be off before the menu opens. The
    // picture still loads; just the page is held back.
    hub().AdInPages[0] = 0;
    Advance(8.5);
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_TRUE(hub().menuAdImg);
    EXPECT_EQ(pages.Count("OpenMenuAdPage"), 0);
}

// Both addresses are the configured host followed by a path, and the category picks the path of
// the first.
TEST_F(StartUpTest, TheHubTakesItsCategorysDocumentAndItsObjectsName) {
    Boot();
    EXPECT_EQ(hub().gameObject().name, "AdManager");
    EXPECT_EQ(hub().MenuAdUrl, "http://127.0.0.1:1/Quorvale/categoryxml/Racing.xml");
    EXPECT_EQ(hub().AllCommonUrl, "http://127.0.0.1:1/ads2018/allcomman.xml");
    struct Case {
        int category;
        const char* path;
    };
    // Covers both ends of the range: 0 and 7 have documents, while 8 and -1 lie outside and give
    // an empty path.
    for (Case c : {Case{0, "/Quorvale/categoryxml/Driving.xml"}, Case{6, "/Quorvale/categoryxml/Match3.xml"},
                   Case{7, "/Quorvale/categoryxml/Innovative.xml"}, Case{8, ""}, Case{-1, ""}})
        EXPECT_EQ(AdManager::CategoryPath(static_cast<AdManager::GameCategory>(c.category)), c.path)
            << c.category;
}

}  // namespace
}  // namespace redline::testing
