// The reward path: a video's outcome to the pending callback or the dispatcher, coins to the
// profile, the coins-added pop-up with its headline and its offer of one more video, and the
// delayed payments of the social and share operations.

#include <gtest/gtest.h>

#include "param_names.h"
#include "services_fixture.h"

namespace redline::testing {
namespace {

using Desc = AdManager::RewardDescType;
using Kind = AdManager::RewardType;

// The pop-up is reached through its static instance, so a scene that holds it must be booted
// first. PopUpOpen goes by whether an object of that name can be found, which the tests expect to
// fail once the pop-up is closed.
class RewardTest : public ServicesTest {
  protected:
    CoinsAddedPopUp& popUp() { return *CoinsAddedPopUp::instance; }
    bool PopUpOpen() { return Shown("CoinsAddedPopUp"); }
    // A video on the next rotation slot, watched until the sandbox ends it.
    void WatchVideo(const char* end = "finished") {
        // All three networks get the same ending because the rotation decides which one plays.
        // Callers ask for the video first and set its ending here while it runs.
        Sandbox::Set("ads.NetworkA.video", end);
        Sandbox::Set("ads.NetworkB.video", end);
        Sandbox::Set("ads.NetworkC.video", end);
        // The fixture makes videos last 2 s, so 2.2 s runs past the end with room for the outcome
        // to be handed on.
        Advance(2.2);
    }
};

// One AddCoins call and what it must leave behind. The coins are paid in each row; desc and kind
// affect just the pop-up and its headline.
struct PayCase {
    std::string name;
    int coins;
    Desc desc;
    Kind kind;
    bool popUp;
    std::string headline;  // for a pop-up
    std::string PrintedName() const { return name; }
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) {
    *os << c.name;
}

class AddCoinsTable : public RewardTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(AddCoinsTable, PaysAndOpensThePopUpAsTheKindSays) {
    const PayCase& c = GetParam();
    BootToMenu();
    // A balance above zero shows that coins are added rather than written over it: the
    // WatchedVideo row must end at 1000 + 250 = 1250.
    Prefs::SetInt("TotalMoney", 1000);
    CallbacksController::instance->AddCoins(c.coins, c.desc, c.kind);
    EXPECT_EQ(Coins(), 1000 + c.coins);
    EXPECT_EQ(PopUpOpen(), c.popUp);
    if (c.popUp) {
        EXPECT_EQ(TextOf("Desc"), c.headline);
        EXPECT_EQ(TextOf("RewardDesc"), "Your reward " + std::to_string(c.coins) + " Coins");
    }
}

// WelcomeGift and WatchVideoAgain pay without a pop-up. DoubleCoins pays the plain amount here, so
// 10 coins take 1000 to 1010, not 1020. The Notification and Other reasons expect an empty
// headline, which holds because each row boots anew and no earlier text is on the label. The
// lambda supplies test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rewards, AddCoinsTable,
    ::testing::Values(
        PayCase{"WelcomeGift", 500, Desc::WelcomeGift, Kind::WelcomeGift, false, ""},
        PayCase{"WatchedVideo", 250, Desc::WatchVideo, Kind::Coins, true, "Thank you for Watching!"},
        PayCase{"Shared", 150, Desc::Sharing, Kind::Coins, true, "Thank you for Sharing!"},
        PayCase{"Rated", 50, Desc::Rating, Kind::Coins, true, "Thank you for Rating!"},
        PayCase{"Notification", 200, Desc::WatchVideo, Kind::Coins, true, "Thank you for Watching!"},
        PayCase{"NotificationKind", 20, Desc::Notification, Kind::Coins, true, ""},
        PayCase{"OtherKind", 20, Desc::Other, Kind::Coins, true, ""},
        PayCase{"AnotherVideo", 100, Desc::WatchVideo, Kind::WatchVideoAgain, false, ""},
        PayCase{"DoubleCoinsKind", 10, Desc::WatchVideo, Kind::DoubleCoins, true, "Thank you for Watching!"}),
    [](const auto& info) { return info.param.PrintedName(); });

// Open writes the amount each time but the headline only for some reasons, so earlier text can
// stay: Rating's headline survives the second opening while the amount moves from 10 to 20.
TEST_F(RewardTest, AWelcomeGiftHeadlineLeavesTheTextAsItWas) {
    BootToMenu();
    popUp().Open(10, Desc::Rating);
    popUp().Open(20, Desc::WelcomeGift);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Rating!");
    EXPECT_EQ(TextOf("RewardDesc"), "Your reward 20 Coins");
    // The cast passes a reason without a headline of its own; Open must accept it and leave the
    // text alone.
    popUp().Open(30, static_cast<Desc>(9));
    EXPECT_EQ(TextOf("Desc"), "Thank you for Rating!");
}

TEST_F(RewardTest, ThePopUpSlidesInAndItsCloseButtonGrowsInLate) {
    BootToMenu();
    popUp().Open(10, Desc::WatchVideo);
    GameObject* card = GameObject::Find("PopUp");
    GameObject* close = GameObject::Find("CloseBtn");
    ASSERT_TRUE(card && close);
    // One frame in, the card is still more than 100 units above its resting place at y = 0.
    Advance(1.0 / 60);
    EXPECT_GT(card->transform().localPosition().y, 100);
    EXPECT_EQ(close->transform().localScale().x, 0);
    Advance(0.5);
    EXPECT_NEAR(card->transform().localPosition().y, 0, 1);
    // This makes about 2.32 s since the opening, still inside the hidden time.
    Advance(1.8);
    EXPECT_EQ(close->transform().localScale().x, 0) << "hidden for 2.5 s";
    // At about 3.12 s the button has had some 0.6 s to reach full size, and can be tapped.
    Advance(0.8);
    EXPECT_NEAR(close->transform().localScale().x, 1, 1e-3);
    ASSERT_TRUE(Tap("Close()"));
    EXPECT_FALSE(PopUpOpen());
}

// Only a finished video of kind Coins pays, 100 here. WelcomeGift and WatchVideoAgain pay nothing
// on this path, although AddCoins pays for both when called directly.
TEST_F(RewardTest, AVideoWithoutACallbackPaysByItsRewardKind) {
    struct Case {
        Kind kind;
        const char* end;
        int paid;
        const char* line;
    };
    BootToMenu();
    for (Case c :
         {Case{Kind::Coins, "finished", 100, "------ Give coins as reward"},
          Case{Kind::Coins, "skipped", 0, ""},
          Case{Kind::DoubleCoins, "finished", 0, "----- Give Double coins as reward"},
          Case{Kind::Resume, "finished", 0, "----- Resume Game play"},
          Case{Kind::WelcomeGift, "finished", 0, ""}, Case{Kind::WatchVideoAgain, "finished", 0, ""}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.end);
        // The rows share one boot and one balance, so each is judged by the difference it makes.
        // Closing the pop-up and clearing the log likewise keep an earlier row from answering for
        // this one.
        const int before = Coins();
        popUp().Close();
        Log::Clear();
        Advance(0.5);  // the provider loads its next video
        hub().ShowRewardVideo(100, c.kind);
        WatchVideo(c.end);
        EXPECT_EQ(Coins() - before, c.paid);
        EXPECT_EQ(PopUpOpen(), c.paid > 0);
        // An empty string marks a row that expects no particular log line.
        if (*c.line) {
            EXPECT_TRUE(Log::Contains(c.line));
        }
    }
}

// The 250 given to Open is only displayed, so the balance is set by hand; the extra video then
// takes it to 250 + 100 = 350.
TEST_F(RewardTest, AnotherVideoFromThePopUpPaysWithTwoToastsAndCloses) {
    BootToMenu();
    hub().RewardToWatchAnotherVideo = 100;
    popUp().Open(250, Desc::WatchVideo);
    Prefs::SetInt("TotalMoney", 250);
    // Drops the calls made during start-up so that the whole list can be compared. The two toasts
    // differ only in the capital C, which fixes their order too.
    pages.calls.clear();
    ASSERT_TRUE(Tap("WatchVideoClick()"));
    WatchVideo("finished");
    EXPECT_EQ(Coins(), 350);
    EXPECT_FALSE(PopUpOpen());
    EXPECT_EQ(pages.calls, (std::vector<std::string>{"toast 100 coins added successfully",
                                                     "toast 100 Coins added successfully"}));
}

TEST_F(RewardTest, ASkippedExtraVideoPaysNothingAndThePopUpStays) {
    BootToMenu();
    hub().RewardToWatchAnotherVideo = 100;
    popUp().Open(250, Desc::WatchVideo);
    ASSERT_TRUE(Tap("WatchVideoClick()"));
    WatchVideo("skipped");
    // Zero also shows that opening the pop-up with 250 credits nothing by itself.
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(PopUpOpen());
}

// The hub keeps the callback in a single slot that is not tied to one request, so a later
// ShowRewardVideo answers it and its own 100 coins are not paid.
TEST_F(RewardTest, APendingCallbackAnswersTheNextVideoWhoeverAskedForIt) {
    // Set before the boot, because the providers load while it runs.
    Sandbox::Set("ads.NetworkA.rewarded", "empty");
    Sandbox::Set("ads.NetworkB.rewarded", "empty");
    Sandbox::Set("ads.NetworkC.rewarded", "empty");
    BootToMenu();
    std::vector<bool> answers;
    hub().ShowRewardVideoWithCallback([&](bool r) { answers.push_back(r); });
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), "");
    EXPECT_TRUE(hub().RewardSuccessEvent) << "kept although nothing could be shown";
    Sandbox::Set("ads.NetworkA.rewarded", "ready");
    Advance(3.5);  // NetworkA tries again and fills
    ASSERT_TRUE(NetworkA::IsRewardedVideoAvailable());
    // With a single entry in the rotation and the other two networks still empty, the next request
    // must reach NetworkA. The index is set again after the list has changed.
    hub().RotationVideoAdsList = {1};
    hub().SetInitialAdIndex();
    hub().ShowRewardVideo(100, Kind::Coins);
    WatchVideo("finished");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Coins(), 0) << "the callback took the outcome; the dispatcher paid nothing";
    EXPECT_FALSE(hub().RewardSuccessEvent);
}

// The slot is emptied after the callback has run, so a callback cannot queue a successor by
// assigning the slot from inside itself.
TEST_F(RewardTest, ACallbackRegisteredFromInsideTheCallbackIsClearedToo) {
    BootToMenu();
    int inner = 0;
    hub().RewardSuccessEvent = [&](bool) { hub().RewardSuccessEvent = [&](bool) { ++inner; }; };
    hub().VideoWatchedSuccessfully(true);
    EXPECT_FALSE(hub().RewardSuccessEvent);
    EXPECT_EQ(inner, 0);
}

// A waiting callback belongs to the scene that was active when it was registered. Leaving the menu
// drops it uncalled, so it cannot touch objects that went with the page, and the next video pays
// its 80 coins normally.
TEST_F(RewardTest, ACallbackWhoseSceneHasGoneIsDroppedAndTheNextVideoPaysAsUsual) {
    Sandbox::Set("ads.NetworkA.rewarded", "empty");
    Sandbox::Set("ads.NetworkB.rewarded", "empty");
    Sandbox::Set("ads.NetworkC.rewarded", "empty");
    BootToMenu();
    bool called = false;
    hub().ShowRewardVideoWithCallback([&](bool) { called = true; });
    ASSERT_TRUE(hub().RewardSuccessEvent);
    SceneManager::LoadScene("Result");
    Advance(0.1);
    EXPECT_FALSE(hub().RewardSuccessEvent);
    EXPECT_TRUE(
        Log::Contains("------- RewardSuccessEvent dropped: the page that asked for the video has gone"));
    Sandbox::Set("ads.NetworkA.rewarded", "ready");
    Advance(3.5);
    hub().RotationVideoAdsList = {1};
    hub().SetInitialAdIndex();
    hub().ShowRewardVideo(80, Kind::Coins);
    WatchVideo("finished");
    EXPECT_FALSE(called);
    EXPECT_EQ(Coins(), 80);
}

struct FollowCase {
    std::string name;
    void (AdManager::*follow)(int);
    const char* key;
    std::string link;
    std::string PrintedName() const { return name; }
};
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowTable : public RewardTest, public ::testing::WithParamInterface<FollowCase> {};

// The link and the mark come at once, the coins later: nothing at 1.9 s, 60 by 2.1 s.
TEST_P(FollowTable, OpensThePageMarksItAndPaysTwoSecondsLater) {
    const FollowCase& c = GetParam();
    BootToMenu();
    (hub().*c.follow)(60);
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{c.link});
    EXPECT_EQ(Prefs::GetString(c.key), "true");
    Advance(1.9);
    EXPECT_EQ(Coins(), 0);
    SceneManager::LoadScene("Result");  // the payment runs on the hub, not on the page
    Advance(0.2);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Sharing!");
    // Closed here so that the last check can tell whether the call with 0 coins opens it again; 3
    // s is well past the payment delay.
    popUp().Close();
    (hub().*c.follow)(0);
    Advance(3);
    EXPECT_EQ(Coins(), 60) << "no reward, no payment";
    EXPECT_FALSE(PopUpOpen());
}

INSTANTIATE_TEST_SUITE_P(Rewards, FollowTable,
                         ::testing::Values(FollowCase{"Facebook", &AdManager::FBLike, "FacebookUsed",
                                                      "https://www.facebook.com/quorvale"},
                                           FollowCase{"Twitter", &AdManager::TwitterFollow, "TwitterUsed",
                                                      "https://twitter.com/quorvale"},
                                           FollowCase{"Instagram", &AdManager::InstagramFollow,
                                                      "InstagramUsed", "https://www.instagram.com/quorvale"},
                                           FollowCase{"Youtube", &AdManager::YoutubeSubscribe, "YoutubeUsed",
                                                      "https://www.youtube.com/@quorvale/videos"}),
                         [](const auto& info) { return info.param.PrintedName(); });

// The test never answers the share dialog, yet the 30 coins arrive: the payment follows the delay,
// not the outcome of the dialog.
TEST_F(RewardTest, SharingHandsTheLinkToTheLibraryAndPaysLater) {
    BootToMenu();
    hub().ShareUrl = "https://quorvale.example/share-me";
    hub().FacebookShare(30);
    EXPECT_TRUE(WebViewLibrary::Current().shareDialogShowing());
    EXPECT_EQ(TextOf("ShareDialogLink"), "https://quorvale.example/share-me");
    Advance(2.1);
    EXPECT_EQ(Coins(), 30);
    Log::Clear();
    hub().ShareIT();
    EXPECT_TRUE(Log::Contains(std::string(WebViewLibrary::kClassName) + ".shareIt(\"2\")"));
}

}  // namespace
}  // namespace redline::testing
