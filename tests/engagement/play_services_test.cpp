// The game service from the player's side: the first menu visit of a run signs in (asking until the
// player once accepted, silently after), the leaderboard and achievement buttons ask to sign in
// while signed out, and a completed level submits the coins and unlocks the achievement of its slot.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engagement/engagement_fixture.h"
#include "engagement/play_services_controller.h"
#include "param_names.h"
#include "platform/gameservice/game_service_sandbox.h"

namespace redline::testing {
namespace {

// Tests sign-in, leaderboard and achievements against a sandbox whose "gameservice.signin" value
// picks the answer: accept, refuse, or ask, which puts up a dialog for the test to tap. The value
// has to be set before a launch to affect that launch's own sign-in, and after it to affect only
// later attempts. Answers take 0.1 seconds, so the tests advance 0.2 before they read a result.
// IsGoogleAuthenticate is stored in the profile and outlives a launch, while IsCheckedSignIn holds
// only for one run.
class PlayServicesTest : public EngagementTest {
  protected:
    void SetUp() override {
        // The base SetUp clears the sandbox and sets sign-in to refuse, so both settings below
        // have to come after it.
        EngagementTest::SetUp();
        Sandbox::Set("gameservice.answer_seconds", "0.1");
        Sandbox::Set("gameservice.signin", "accept");
    }
    static PlayServicesController& play() { return *PlayServicesController::instance; }
};

TEST_F(PlayServicesTest, TheFirstLaunchAsksToSignInAndTheNextSignsInSilently) {
    Sandbox::Set("gameservice.signin", "ask");
    LaunchToMenu();
    ASSERT_TRUE(Shown("SignInDialog"));
    ASSERT_TRUE(Tap("AcceptSignIn()"));
    Advance(0.2);
    EXPECT_TRUE(Log::Contains(" Signed in!"));
    EXPECT_EQ(Prefs::GetString("IsGoogleAuthenticate", "false"), "true");
    EXPECT_EQ(Fields("PlayServicesController")["authenticated"], true);

    // Cleared so that the background line can only come from the second launch. The sandbox is
    // still set to ask, so the missing dialog shows that the stored flag chose the silent way.
    Log::Clear();
    LaunchToMenu();
    EXPECT_FALSE(Shown("SignInDialog"));
    EXPECT_TRUE(Log::Contains("------------ Google Authenticating in background"));
    EXPECT_EQ(Fields("PlayServicesController")["authenticated"], true);
}

TEST_F(PlayServicesTest, ARefusalLeavesTheFlagSoTheNextLaunchAsksAgainButNotTheSameRun) {
    Sandbox::Set("gameservice.signin", "refuse");
    LaunchToMenu();
    EXPECT_EQ(Prefs::GetString("IsGoogleAuthenticate", "false"), "false");
    // Records that this run has tried, not that it succeeded, which is what keeps a refused player
    // from being asked twice in a run.
    EXPECT_EQ(Fields("PlayServicesController")["IsCheckedSignIn"], true);

    // Another menu visit in the same run does not ask again.
    Sandbox::Set("gameservice.signin", "ask");
    ASSERT_TRUE(Tap("ShowMenu(2)"));
    ASSERT_TRUE(Tap("ShowMenu(0)"));
    // Runs the hub's menu actions directly as well. With the answer now set to ask, another
    // attempt would show as a dialog, which a refusal would not.
    hub().RunActions(AdManager::PageType::Menu, 1, 0);
    EXPECT_FALSE(Shown("SignInDialog"));

    LaunchToMenu();
    EXPECT_TRUE(Shown("SignInDialog")) << "a new run asks again";
}

TEST_F(PlayServicesTest, SignedOutTheButtonsAskToSignInAndOpenNoScreenUntilTappedAgain) {
    Sandbox::Set("gameservice.signin", "refuse");
    LaunchToMenu();
    // Changed only after the launch's own sign-in was refused, so the dialog below comes from the
    // button.
    Sandbox::Set("gameservice.signin", "ask");
    ASSERT_TRUE(Tap("ShowLeaderBoard()"));
    EXPECT_TRUE(Log::Contains("ShowLeaderBoards called"));
    EXPECT_TRUE(Log::Contains("Cannot show leaderboard: not authenticated"));
    ASSERT_TRUE(Shown("SignInDialog"));
    ASSERT_TRUE(Tap("AcceptSignIn()"));
    Advance(0.2);
    // Accepting does not go on to the screen first asked for; the player has to tap again.
    EXPECT_FALSE(Shown("GameServiceScreen"));
    ASSERT_TRUE(Tap("ShowAchievements()"));
    EXPECT_TRUE(Shown("GameServiceScreen"));
    EXPECT_EQ(TextOf("GameServiceTitle"), "ACHIEVEMENTS");
}

// The position and the slot usually agree. They part for level 8 at position 6: slot 6 repeats the
// ID of slot 0, so slot 0 is the one expected.
struct SlotCase {
    std::string name;
    std::vector<int> levels;  // UnlockAchievementsInLvls
    int level;                // completed
    int position;             // its first position in the list
    int slot;                 // whose ID is reported; -1: none
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

class AchievementSlots : public PlayServicesTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AchievementSlots, ALevelUnlocksTheAchievementOfItsFirstPosition) {
    LaunchToMenu();
    ASSERT_EQ(Fields("PlayServicesController")["authenticated"], true);
    // Replaces the configured list after the launch and before the race is won, so the result page
    // works from the case's levels.
    play().UnlockAchievementsInLvls = GetParam().levels;
    WinLevel(GetParam().level);
    Advance(0.2);
    const auto unlocked = GameServiceSandbox::Achievements();
    if (GetParam().slot < 0) {
        EXPECT_TRUE(unlocked.empty());
        return;
    }
    // Exactly one, also for {4, 7, 7}, where the second 7 must not unlock the achievement of
    // position 2.
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked.begin()->first, play().AchievementIds[GetParam().slot]);
    EXPECT_EQ(unlocked.begin()->second, 100.0);
    EXPECT_TRUE(Log::Contains("--------------- CheckUnlockAchievement 22222222 indx=" +
                              std::to_string(GetParam().position)));
    EXPECT_TRUE(Log::Contains("Achievement unlocked True"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementSlots,
    ::testing::Values(SlotCase{"level_7_at_position_3", {1, 2, 3, 7, 9}, 7, 3, 3},
                      // Slot 6 holds the first achievement again.
                      SlotCase{"position_6_repeats_slot_0", {1, 2, 3, 4, 5, 6, 8}, 8, 6, 0},
                      SlotCase{"listed_twice_the_first_position_counts", {4, 7, 7}, 7, 1, 1},
                      SlotCase{"not_listed", {1, 2, 3}, 4, -1, -1}),
    PrintedName());

TEST_F(PlayServicesTest, TheLevelsCoinsGoToTheLeaderboardWhenSignedInAndAboveNothing) {
    LaunchToMenu();
    Prefs::SetInt("TotalMoney", 1000);
    WinLevel(2);
    Advance(0.2);
    // Read after the win, so it holds the 1000 set above and anything the level paid: the whole
    // total is submitted, not the level's reward alone.
    const int coins = Coins();
    EXPECT_EQ((GameServiceSandbox::Scores()["CgkIrdln7qkbEAIQAQ"]), (std::vector<std::int64_t>{coins}));
    EXPECT_TRUE(Log::Contains("Score submitted to LB True"));

    // The last argument is the total handed on. With 0 the list of scores must stay at the one
    // entry from before.
    hub().RunActions(AdManager::PageType::LC, 4, 0);
    Advance(0.2);
    EXPECT_EQ(GameServiceSandbox::Scores()["CgkIrdln7qkbEAIQAQ"].size(), 1u)
        << "a total of 0 is not submitted";
}

TEST_F(PlayServicesTest, SignedOutNothingReachesTheService) {
    Sandbox::Set("gameservice.signin", "refuse");
    LaunchToMenu();
    Prefs::SetInt("TotalMoney", 1000);
    // Coins above 0 and a listed level would send both a score and an achievement if signed in, so
    // being signed out is the only reason for none.
    WinLevel(1);  // listed for the first achievement
    Advance(0.2);
    EXPECT_TRUE(GameServiceSandbox::Scores().empty());
    EXPECT_TRUE(GameServiceSandbox::Achievements().empty());
}

}  // namespace
}  // namespace redline::testing
