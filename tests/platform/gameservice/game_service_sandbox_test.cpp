// The game service's stand-in: an interactive sign-in asks in an overlay, a silent one works only
// after an earlier grant, reports need a signed-in player, and what was reported survives a
// restart in the profile (an edit that spoils it starts the service empty, not the game broken).

#include "platform/gameservice/game_service_sandbox.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/stand_in_fixture.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace redline {
namespace {

constexpr const char* kBoard = "CgkIrdln7qkbEAIQAQ";

// Each test works on the running service, which is fetched anew through Service() because Launch()
// restarts it. Answers come through callbacks after some engine time, so a test asks, advances and
// then looks.
class GameServiceSandboxTest : public test::StandInTest {
  protected:
    void Started() override {
        Service().Activate(true);
        Service().SetDefaultLeaderboardForUI(kBoard);
    }
    static GameServiceSandbox& Service() { return GameServiceSandbox::Running(); }

    // Asks and gives the service 0.4 s to answer. An empty result means that no answer came, which
    // differs from a refusal, false.
    std::optional<bool> SignIn(bool silent) {
        std::optional<bool> result;
        Service().Authenticate(silent, [&](bool ok) { result = ok; });
        Advance(0.4);
        return result;
    }
    // False when there is no such button or the click is not taken, so a test can assert on it
    // before it goes on.
    static bool Tap(const char* name) {
        Button* b = UIEventSystem::Current().FindButton(name);
        return b && UIEventSystem::Current().Click(*b);
    }
    // Gives an empty string when the object or its Text is missing, so a missing row fails the
    // comparison and does not crash the test.
    static std::string TextOf(const char* name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(GameServiceSandboxTest, SilentSignInWorksOnlyAfterThePlayerOnceAcceptedInTheOverlay) {
    // No grant exists yet, so the silent attempt is refused without an overlay.
    EXPECT_EQ(SignIn(true), false);
    EXPECT_FALSE(Service().IsAuthenticated());

    std::optional<bool> result;
    Service().Authenticate(false, [&](bool ok) { result = ok; });
    // A full second, longer than the 0.4 s that is enough for an answer elsewhere, shows that the
    // request waits for the player.
    Advance(1);
    EXPECT_FALSE(result.has_value()) << "the player has not answered yet";
    ASSERT_TRUE(GameObject::Find("SignInDialog"));
    ASSERT_TRUE(Tap("RefuseSignIn()"));
    Advance(0.4);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(GameServiceSandbox::Granted());

    Service().Authenticate(false, [&](bool ok) { result = ok; });
    ASSERT_TRUE(Tap("AcceptSignIn()"));
    Advance(0.4);
    EXPECT_EQ(result, true);
    EXPECT_TRUE(Service().IsAuthenticated());
    EXPECT_TRUE(GameObject::Find("SignedInBanner"));

    // The restart ends the session but keeps the grant, so the silent sign-in that failed at the
    // start now succeeds.
    Launch();
    EXPECT_FALSE(Service().IsAuthenticated()) << "signed in for one run";
    EXPECT_EQ(SignIn(true), true);
    // The setting makes silent sign-in fail even though the grant is still there.
    Sandbox::Set("gameservice.silent", "fails");
    Launch();
    EXPECT_EQ(SignIn(true), false);
}

TEST_F(GameServiceSandboxTest, ReportsNeedASignedInPlayerAndOutliveARestart) {
    std::optional<bool> ok;
    Service().ReportScore(1200, kBoard, [&](bool r) { ok = r; });
    Advance(0.4);
    EXPECT_EQ(ok, false);
    EXPECT_TRUE(GameServiceSandbox::Scores().empty());

    // Answers the interactive request at once, so SignIn(false) needs no tap in the overlay.
    Sandbox::Set("gameservice.signin", "accept");
    ASSERT_EQ(SignIn(false), true);
    // The flag is still false from the refused report, so true below can come only from the
    // reports made after signing in.
    Service().ReportScore(1200, kBoard, [&](bool r) { ok = r; });
    Service().ReportScore(5400, kBoard, [](bool) {});
    Service().ReportProgress("CgkIrdln7qkbEAIQAg", 100.0, [&](bool r) { ok = r; });
    Service().ReportProgress("CgkIrdln7qkbEAIQAw", 40.0, [](bool) {});
    Advance(0.4);
    EXPECT_EQ(ok, true);

    Launch();
    // Scores are stored in the order reported. The refused 1200 is not among them, or there would
    // be three entries.
    EXPECT_EQ((GameServiceSandbox::Scores()[kBoard]), (std::vector<std::int64_t>{1200, 5400}));
    EXPECT_EQ(GameServiceSandbox::Achievements().at("CgkIrdln7qkbEAIQAg"), 100.0);
    ASSERT_EQ(SignIn(true), true);
    Service().ShowLeaderboardUI();
    EXPECT_EQ(TextOf("GameServiceTitle"), "LEADERBOARD");
    // The board shows the highest score first, unlike the stored order, and groups the thousands.
    EXPECT_EQ(TextOf("GameServiceRow (1)"), "1.   You   5,400");
    EXPECT_EQ(TextOf("GameServiceRow (2)"), "2.   You   1,200");
    Service().ShowAchievementsUI();
    // Only progress of 100 counts as unlocked; the one at 40 is listed with its percentage.
    EXPECT_EQ(TextOf("GameServiceCaption"), "1 unlocked");
    EXPECT_EQ(TextOf("GameServiceRow (1)"), "CgkIrdln7qkbEAIQAg   UNLOCKED");
    EXPECT_EQ(TextOf("GameServiceRow (2)"), "CgkIrdln7qkbEAIQAw   40%");

    Sandbox::Set("gameservice.reports", "fail");
    Service().ReportScore(9000, kBoard, [&](bool r) { ok = r; });
    Advance(0.4);
    EXPECT_EQ(ok, false);
    // The failed 9000 leaves the stored list at its two earlier scores.
    EXPECT_EQ(GameServiceSandbox::Scores()[kBoard].size(), 2u);

    // An array without its closing bracket. The next Scores() call reads the profile again, so the
    // damage shows without a restart and gives an empty result and a log line.
    Prefs::SetString("GameService.Scores", "[1, 2");
    EXPECT_TRUE(GameServiceSandbox::Scores().empty());
    EXPECT_TRUE(Log::Contains("\"GameService.Scores\" in the profile is unreadable"));
}

}  // namespace
}  // namespace redline
