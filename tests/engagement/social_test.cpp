// The social panel of the main menu: one follow button at a time in turn, skipping the networks
// already used, its turn kept across launches; a follow opens the page and pays two seconds later.
// The Store page's fixed buttons pay on every tap.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engagement/engagement_fixture.h"
#include "param_names.h"

namespace redline::testing {
namespace {

struct TurnCase {
    std::string name;
    std::optional<int> stored;      // "ScocialBtnType" before; nullopt: absent
    std::vector<const char*> used;  // keys set to "true"
    std::string shown;              // the button left showing; empty: none
    int storedAfter;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class SocialTurns : public EngagementTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SocialTurns, TheMainMenuShowsTheNextNetworkNotYetUsed) {
    const TurnCase& c = GetParam();
    if (c.stored) Prefs::SetInt("ScocialBtnType", *c.stored);
    for (const char* key : c.used) Prefs::SetString(key, "true");
    LaunchToMenu();
    EXPECT_EQ(Fields("SocialBtnsController")["shown"], c.shown);
    EXPECT_EQ(Prefs::GetInt("ScocialBtnType", 0), c.storedAfter);
    if (!c.shown.empty()) {
        EXPECT_EQ(TextOf("Coins"), "100") << "each button shows its reward";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SocialTurns,
    ::testing::Values(
        TurnCase{"fresh_profile", std::nullopt, {}, "FacebookBtn", 1},
        TurnCase{"second_showing", 1, {}, "YoutubeBtn", 2},
        TurnCase{"twitter_used", 2, {"TwitterUsed"}, "InstagramBtn", 4},
        TurnCase{"four_counts_as_zero", 4, {}, "FacebookBtn", 1},
        // Walks 3, 0, 1.
        TurnCase{"only_youtube_left", 3, {"FacebookUsed", "TwitterUsed", "InstagramUsed"}, "YoutubeBtn", 2},
        TurnCase{"all_used", 3, {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}, "", 3},
        // Edits: a turn far outside would walk the loop for ever or overflow it.
        TurnCase{"negative_turn", -7, {}, "FacebookBtn", 1},
        TurnCase{"largest_turn", INT_MAX, {}, "FacebookBtn", 1}),
    PrintedName());

TEST_F(EngagementTest, AFollowOpensThePageMarksTheNetworkPaysLaterAndShowsTheNextAtOnce) {
    LaunchToMenu();
    ASSERT_EQ(Fields("SocialBtnsController")["shown"], "FacebookBtn");
    const int before = Coins();
    Links::ClearOpened();
    ASSERT_TRUE(Tap("FacebookBtnClick()"));
    EXPECT_EQ(Prefs::GetString("FacebookUsed", "false"), "true");
    EXPECT_EQ(Links::Opened(), std::vector<std::string>{"https://www.facebook.com/quorvale"});
    EXPECT_EQ(Fields("SocialBtnsController")["shown"], "YoutubeBtn");
    EXPECT_EQ(Prefs::GetInt("ScocialBtnType", 0), 2);
    Advance(1.9);
    EXPECT_EQ(Coins(), before);
    Advance(0.2);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(TextOf("Desc"), "Thank you for Sharing!");

    // The next launch goes on from there, and skips Facebook for good.
    Prefs::SetInt("ScocialBtnType", 0);
    LaunchToMenu();
    EXPECT_EQ(Fields("SocialBtnsController")["shown"], "YoutubeBtn");
}

TEST_F(EngagementTest, OpeningAHiddenPanelMovesTheTurnTwice) {
    LaunchToMenu();
    ASSERT_EQ(Fields("SocialBtnsController")["shown"], "FacebookBtn");
    hub().HideSocialBtns();
    EXPECT_FALSE(Shown("SocialBtns"));
    hub().ShowSocialBtns();
    // Becoming active ran Open once more: YouTube's turn went by, Twitter's stays.
    EXPECT_EQ(Fields("SocialBtnsController")["shown"], "TwitterBtn");
    EXPECT_EQ(Prefs::GetInt("ScocialBtnType", 0), 3);
}

TEST_F(EngagementTest, TheStoresFixedButtonsActAndPayOnEveryTap) {
    LaunchToMenu();
    ASSERT_TRUE(Tap("ShowMenu(3)"));
    const int before = Coins();
    Log::Clear();
    ASSERT_TRUE(Tap("FacebookShare()"));
    ASSERT_TRUE(Tap("FacebookShare()"));
    const std::vector<std::string> lines = NewLines();
    EXPECT_EQ(
        Count(lines,
              "------- "
              "com.korvel.webviewhandler.WebViewActivity.FBShare(\"https://quorvale.example/redline\")"),
        2);
    Advance(2.1);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(Prefs::GetString("FacebookUsed", "false"), "false") << "a share marks no network";

    Links::ClearOpened();
    ASSERT_TRUE(Tap("YoutubeSubscribe()"));
    ASSERT_TRUE(Tap("YoutubeSubscribe()"));
    Advance(2.1);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(Links::Opened().size(), 2u);
    EXPECT_EQ(Prefs::GetString("YoutubeUsed", "false"), "true");
}

}  // namespace
}  // namespace redline::testing
