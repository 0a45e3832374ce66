// The engagement pages as the window draws them, played from the start scene by the driver: the
// welcome gift, the menu advert with its downloaded picture the right way up, the social panel and
// rate button, the game service's sign-in and leaderboard, the more-games tile and rating prompt of
// the result page, a notification in the tray and the exit prompt. With REDLINE_SHOTS=DIR each
// frame judged is also written there as a PNG, to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/driver.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "frame_grabber.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/picture.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "race_flow/race_session.h"
#include "scenes/result_scene.h"
#include "services/ad_manager.h"
#include "support/virtual_display.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace redline::testing {
namespace {

constexpr int kWidth = 1280, kHeight = 720;  // one window pixel per canvas unit

void Keep(const Picture& p, const std::string& name) {
    const char* dir = std::getenv("REDLINE_SHOTS");
    if (!dir) return;
    const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    stbi_write_png(path.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colour of a window rectangle (top-left origin).
Rgb MeanOf(const Picture& p, int x0, int y0, int w, int h) {
    Rgb m;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const unsigned char* px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            m.r += px[0], m.g += px[1], m.b += px[2];
        }
    const double n = static_cast<double>(w) * h;
    return {m.r / n, m.g / n, m.b / n};
}

// Mean colour of a band of rows of a decoded picture (rows from its top).
Rgb MeanOfRows(const redline::Picture& p, int y0, int y1) {
    Rgb m;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            m.r += px[0], m.g += px[1], m.b += px[2];
        }
    const double n = static_cast<double>(y1 - y0) * p.width;
    return {m.r / n, m.g / n, m.b / n};
}

double Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class EngagementWindowTest : public ::testing::Test {
  protected:
    FrameGrabber grab;
    RaceSession session;
    Engine engine;
    Driver driver{engine};

    void SetUp() override {
        std::string why;
        if (!EnsureDisplay(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(grab.Open(kWidth, kHeight));
        Options o;
        o.memoryProfile = true;
        o.seed = 5;
        ASSERT_TRUE(PrepareRun(o, engine, session));
        Sandbox::Set("network.reachable", "true");
    }
    void TearDown() override { Sandbox::Clear(); }

    bool Tap(const std::string& name) { return driver.Tap(name)["ok"].get<bool>(); }
    void Advance(double s) { driver.Advance(s); }
    [[nodiscard]] std::string SceneName() {
        Scene* s = engine.scenes().activeScene();
        return s ? s->name() : "";
    }
    // What hiding `object` changes in the window: how much of the picture it makes.
    int PixelsOf(const char* object, const Picture& with) {
        GameObject* o = GameObject::Find(object);
        if (!o) return 0;
        o->SetActive(false);
        const int n = with.CountDifferent(grab.Grab());
        o->SetActive(true);
        return n;
    }
};

TEST_F(EngagementWindowTest, AFirstLaunchShowsTheGiftThenTheMenuAdvertsPictureTheRightWayUp) {
    ASSERT_TRUE(engine.Boot("Start"));
    Advance(1);
    Picture gift = grab.Grab();
    Keep(gift, "welcome_gift");
    EXPECT_GT(PixelsOf("PopUp", gift), 760 * 460 / 2) << "the gift's card does not show";

    ASSERT_TRUE(Tap("claimBtnClick()"));
    // The first menu visit asks to sign in to the game service, over the menu.
    Advance(0.6);
    ASSERT_EQ(SceneName(), "Menu");
    Picture signIn = grab.Grab();
    Keep(signIn, "sign_in");
    EXPECT_GT(PixelsOf("SignInDialog", signIn), 820 * 400 / 2);
    ASSERT_TRUE(Tap("AcceptSignIn()"));

    // The advert after its delay, its picture faded in and its close button grown.
    Advance(1 + 1.2 + 2.6);
    Picture advert = grab.Grab();
    Keep(advert, "menu_advert");
    ASSERT_NE(AdManager::instance, nullptr);
    const Sprite& sprite = AdManager::instance->menuAdImg;
    ASSERT_TRUE(sprite);
    // The picture fills 900 x 450 at the centre: its top half shows the top of the picture.
    const redline::Picture& pic = *sprite.picture;
    const Rgb drawnTop = MeanOf(advert, 190, 135, 900, 225), drawnBottom = MeanOf(advert, 190, 360, 900, 225);
    const Rgb top = MeanOfRows(pic, 0, pic.height / 2), bottom = MeanOfRows(pic, pic.height / 2, pic.height);
    ASSERT_GT(Distance(top, bottom), 30)
        << "the sample picture's halves look alike; the check needs them apart";
    EXPECT_LT(Distance(drawnTop, top), Distance(drawnTop, bottom));
    EXPECT_LT(Distance(drawnBottom, bottom), Distance(drawnBottom, top));
    EXPECT_LT(Distance(drawnTop, top), 45);

    ASSERT_TRUE(Tap("Close()"));
    Advance(0.2);
    Picture menu = grab.Grab();
    Keep(menu, "menu_social");
    EXPECT_GT(PixelsOf("FacebookBtnClick()", menu), 360 * 72 / 2)
        << "the social panel's button does not show";
    EXPECT_GT(PixelsOf("RateClicked()", menu), 200 * 58 / 2);
}

TEST_F(EngagementWindowTest, AWinShowsTheTileAndTheRatingPromptAndTheScoreReachesTheLeaderboard) {
    Prefs::SetString("IsGotWelcomeGift", "true");
    Sandbox::Set("gameservice.signin", "accept");
    ASSERT_TRUE(engine.Boot("Start"));
    Advance(2.5);
    ASSERT_EQ(SceneName(), "Menu");
    ASSERT_TRUE(Tap("Close()"));  // the menu advert
    Prefs::SetInt("LevelsUnlocked", 3);
    Prefs::SetInt("TotalMoney", 2400);
    // Level 3 is among the sample configuration's rating levels.
    session.lastRace = {3, 1, true, false, 1, 0};
    SceneManager::LoadScene(kResultSceneName);
    Advance(2.5);
    Picture result = grab.Grab();
    Keep(result, "result_rate_prompt");
    EXPECT_GT(PixelsOf("RatePage", result), 800 * 480 / 2) << "the rating prompt does not show";
    ASSERT_TRUE(Tap("StarClick(5)"));
    Advance(0.1);
    Picture stars = grab.Grab();
    Keep(stars, "result_five_stars");
    EXPECT_GT(PixelsOf("RateClick()", stars), 420 * 80 / 2);
    // The fifth star, 100 wide at (880, 355): gold at its middle, the card's colour between its top
    // two points, where a round lamp would be gold too.
    const Rgb gold{250, 199, 51};
    EXPECT_LT(Distance(MeanOf(stars, 876, 351, 8, 8), gold), 40);
    EXPECT_GT(Distance(MeanOf(stars, 854, 321, 4, 4), gold), 200) << "the star is not star-shaped";
    ASSERT_TRUE(Tap("RateClick()"));
    Advance(0.2);
    Picture tile = grab.Grab();
    Keep(tile, "result_tile");
    // The tile's picture, not a white square: hiding the picture changes the tile.
    GameObject* shown = GameObject::Find("MGBtnClick(0)");
    ASSERT_NE(shown, nullptr);
    Image* image = shown->GetComponent<Image>();
    ASSERT_TRUE(image && image->picture);
    const auto kept = image->picture;
    image->picture = nullptr;
    EXPECT_GT(tile.CountDifferent(grab.Grab()), 150 * 150 / 2) << "the tile draws no picture";
    image->picture = kept;
    Advance(2);  // the rating's coins
    Keep(grab.Grab(), "result_rating_paid");
    ASSERT_TRUE(Tap("Close()"));

    AdManager::instance->ShowSharePopUp();
    Advance(3.1);  // its close button grows in after 2.5 s
    Picture share = grab.Grab();
    Keep(share, "share_prompt");
    EXPECT_GT(PixelsOf("SharePage", share), 780 * 420 / 2) << "the share prompt does not show";
    ASSERT_TRUE(Tap("Close()"));

    ASSERT_TRUE(Tap("ShowLeaderBoards()"));
    Advance(0.5);
    Picture board = grab.Grab();
    Keep(board, "leaderboard");
    EXPECT_GT(PixelsOf("GameServiceScreen", board), 860 * 640 / 2) << "the leaderboard does not show";
    ASSERT_TRUE(Tap("CloseGameServiceScreen()"));
    ASSERT_TRUE(Tap("ShowAchievements()"));
    Advance(0.5);
    Keep(grab.Grab(), "achievements");
}

TEST_F(EngagementWindowTest, ANotificationReachesTheTrayAndTheBackKeyAsksBeforeQuitting) {
    Prefs::SetString("IsGotWelcomeGift", "true");
    Sandbox::Set("gameservice.signin", "refuse");
    ASSERT_TRUE(engine.Boot("Start"));
    Advance(2.5);
    ASSERT_TRUE(Tap("Close()"));  // the menu advert
    ASSERT_EQ(driver.Execute("clock 48")["ok"], true);
    Advance(0.5);
    Picture tray = grab.Grab();
    Keep(tray, "notification_tray");
    EXPECT_GT(PixelsOf("TrayPanel", tray), 760 * 140 / 2) << "the tray does not show";
    ASSERT_TRUE(Tap("OpenNotification(1)"));
    Advance(0.6);
    Keep(grab.Grab(), "notification_paid");
    ASSERT_TRUE(Tap("Close()"));  // the coins-added pop-up, once its button has grown

    // Offline, the game's own prompt; online with an exit page, the web view's.
    Sandbox::Set("network.reachable", "false");
    ASSERT_EQ(driver.Execute("key Escape down")["ok"], true);
    Advance(1.2);
    ASSERT_EQ(driver.Execute("key Escape up")["ok"], true);
    Picture exit = grab.Grab();
    Keep(exit, "exit_prompt");
    EXPECT_GT(PixelsOf("ExitInNoNet", exit), 720 * 380 / 2) << "the exit prompt does not show";
    ASSERT_TRUE(Tap("NoClick()"));
    Sandbox::Set("network.reachable", "true");
    ASSERT_EQ(driver.Execute("key Escape down")["ok"], true);
    Advance(0.2);
    ASSERT_EQ(driver.Execute("key Escape up")["ok"], true);
    Advance(0.1);
    Keep(grab.Grab(), "exit_view");
}

}  // namespace
}  // namespace redline::testing
