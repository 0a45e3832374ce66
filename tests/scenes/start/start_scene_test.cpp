// The game from its start scene with the bundled remote documents, driven as the automation does:
// the start-up's log lines in order, the hub's fields once the documents are read, and a rewarded
// video from the Store page paying its coins through the coins-added pop-up.

#include <gtest/gtest.h>

#include "app/driver.h"
#include "frontend/menu_scene_fixture.h"
#include "platform/device/sandbox.h"
#include "scenes/game_scenes.h"
#include "services/ad_manager.h"

namespace redline::testing {
namespace {

using nlohmann::json;

class StartSceneTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        Sandbox::Clear();
        Sandbox::Set("network.reachable", "true");
        Sandbox::Set("ads.video_seconds", "3");
        RegisterGameScenes(engine.scenes(), session);
        RegisterStandInTracks(engine.scenes());
    }
    void TearDown() override { Sandbox::Clear(); }

    // A fresh profile's first launch: the welcome gift shows over the start scene, and once it is
    // claimed the menu opens (the bundled menu advert picture is there by then).
    void ClaimTheWelcomeGift() {
        Advance(1);
        ASSERT_EQ(SceneName(), "Start");
        Tap("claimBtnClick()");
        Advance(0.5);
        ASSERT_EQ(SceneName(), "Menu");
    }

    // True when `expected` appear in `lines` in this order (other lines may come between).
    static bool InOrder(const json& lines, const std::vector<std::string>& expected) {
        std::size_t next = 0;
        for (const auto& line : lines)
            if (next < expected.size() && line.get<std::string>() == expected[next]) ++next;
        return next == expected.size();
    }
};

TEST_F(StartSceneTest, StartsTheHubReadsTheBundledDocumentsAndOpensTheMenu) {
    ASSERT_TRUE(engine.Boot("Start"));
    // The picture arrives while the gift shows: the menu waits for the claim, then opens at once.
    EXPECT_EQ(driver.Execute("advance 1")["scene"], "Start");
    EXPECT_EQ(driver.Execute("tap claimBtnClick()")["ok"], true);
    EXPECT_EQ(driver.Execute("advance 0.5")["scene"], "Menu");
    json log = driver.Execute("log");
    EXPECT_TRUE(InOrder(log["debug"],
                        {"------- LoadFirstScene", "------Give welcome gift", "------- WelcomeGiftPage Open",
                         "---- SetInitialAdIndex", "---- SetInitialAdIndex", "---------- found",
                         "---------- OpenMenuScene from XML Reader is Menuloaded=False",
                         "------- LoadFirstScene", "------OpenMenuScene",
                         "-------- CallToOpenMenuScene IsFromXml=False", "----- RunActions pageType=Menu"}))
        << log["debug"].dump(1);
    EXPECT_TRUE(
        InOrder(log["error"], {"------------------------XML Reader Start", "------------------------ loaded",
                               "---------- ReadingXmlData ------------"}))
        << log["error"].dump(1);

    json fields = driver.Execute("snapshot")["fields"];
    const json& hub = fields["AdManager"];
    EXPECT_EQ(hub["RatingPopInLevels"], json::array({3, 8, 15, 25}));
    EXPECT_EQ(hub["SharingPopInLevels"], json::array({5, 12, 20}));
    EXPECT_EQ(hub["ShareCoins"], 150);
    EXPECT_EQ(hub["MenuAdLinkTo"], "market://details?id=com.quorvale.nitrocity");
    EXPECT_EQ(hub["menuAdImg"]["width"], 640);
    EXPECT_EQ(hub["MgImgList"].size(), 4u);
    EXPECT_EQ(hub["IsMenuLoaded"], true);
    EXPECT_EQ(hub["IsMenuAdOpened"], true);
    EXPECT_EQ(fields["XMLReader"]["MainNode"], "GameData");
    EXPECT_EQ(fields["XMLReader"]["MainMenuAdNode"], "games");
    EXPECT_EQ(fields["AdController"]["NetworkAAppKey"], "7f3c91ab");
    EXPECT_EQ(fields["CallbacksController"]["instance"], true);
}

TEST_F(StartSceneTest, AVideoFromTheStorePaysThroughThePopUp) {
    ASSERT_TRUE(engine.Boot("Start"));
    ClaimTheWelcomeGift();
    Tap("ShowMenu(3)");
    EXPECT_EQ(TextOf("NextBikePrice"), "Next bike: bike 2 for 800 coins");
    EXPECT_EQ(TextOf("CoinsMissing"), "300 coins missing");
    Tap("WatchVideo()");
    Advance(0.2);
    EXPECT_EQ(TextOf("AdProvider"), "NetworkA");
    EXPECT_FALSE(Shown("CoinsAddedPopUp"));
    Advance(3);
    EXPECT_FALSE(Shown("AdOverlay"));
    EXPECT_EQ(TextOf("Desc"), "Thank you for Watching!");
    EXPECT_EQ(TextOf("RewardDesc"), "Your reward 250 Coins");
    EXPECT_EQ(driver.Execute("prefs")["prefs"]["TotalMoney"], 750);
    EXPECT_EQ(TextOf("CoinsMissing"), "50 coins missing");

    // The second video from the pop-up: the next provider in the rotation, for the hub's coins.
    Tap("WatchVideoClick()");
    Advance(0.2);
    EXPECT_EQ(TextOf("AdProvider"), "NetworkB");
    Advance(3);
    EXPECT_EQ(driver.Execute("prefs")["prefs"]["TotalMoney"], 850);
    EXPECT_FALSE(Shown("CoinsAddedPopUp"));
    Advance(0.1);
    EXPECT_EQ(TextOf("ToastText"), "100 coins added successfully");

    // A reward paid while the main menu shows reaches its balance at once.
    Tap("ShowMenu(0)");
    EXPECT_EQ(TextOf("MoneyAvail"), "850");
    AdManager::instance->FBLike(40);
    Advance(2.1);
    EXPECT_EQ(TextOf("MoneyAvail"), "890");
}

TEST_F(StartSceneTest, ARewardedVideoClosedEarlyPaysNothing) {
    ASSERT_TRUE(engine.Boot("Start"));
    ClaimTheWelcomeGift();
    Tap("ShowMenu(3)");
    Tap("WatchVideo()");
    Advance(1);
    Tap("CloseAd()");
    Advance(0.1);
    EXPECT_FALSE(Shown("AdOverlay"));
    EXPECT_FALSE(Shown("CoinsAddedPopUp"));
    EXPECT_EQ(driver.Execute("prefs")["prefs"].value("TotalMoney", 0), 500);
}

}  // namespace
}  // namespace redline::testing
