// How a race is decided and left, and what stops the clock in between: the finish sequence, the
// pause page, the first-race help and the side panels. The finish line is crossed through the
// bikes' own trigger handler, as the physics step would call it.

#include <ostream>

#include "param_names.h"
#include "platform/physics/box_collider.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

// Plays a race to its end and checks the flags, pages, clock and scene that follow. A test loads
// the track, runs past the launch, then reports the finish line to a bike or uses a button, key or
// direct call, and advances frames until the effect is due. Pause, help and side panels all act on
// one shared time scale. Frames still run while it is zero, so a frozen race can be resumed by
// input. What a finished race leaves behind is read from the session, which outlives the track
// scene.
class RaceEndTest : public RaceSceneTest {
  protected:
    // A finish-line volume in the track scene, named as the bikes expect it.
    Collider& FinishLine() {
        // Built on first use and then reused, so a second crossing reports the same collider. The
        // track scene has to be loaded before the first call.
        if (!finish) {
            GameObject& line = GameObject::Create("EndTrigger");
            auto& box = line.AddComponent<BoxCollider>();
            box.isTrigger = true;
            finish = &box;
        }
        return *finish;
    }
    void PlayerCrosses() { player().OnTriggerEnter(FinishLine()); }
    void OpponentCrosses() { opponent().OnTriggerEnter(FinishLine()); }

    Collider* finish = nullptr;
};

// The opponent's crossing only marks the race as failed. The player's own crossing starts the
// finish sequence, so five seconds without it bring neither a page nor a new scene.
TEST_F(RaceEndTest, OpponentFirstLosesTheRaceButItGoesOnUntilThePlayerCrosses) {
    StartPlainRace();
    RunToLaunch();
    (void)Log::Drain();  // only what follows counts
    OpponentCrosses();
    EXPECT_TRUE(race().LevelFailed);
    EXPECT_EQ(Log::Drain().debug, std::vector<std::string>{"levelfail"});
    Seconds(5);
    EXPECT_EQ(ActiveScene(), "Track");
    EXPECT_FALSE(Shown("LosePage"));

    PlayerCrosses();
    EXPECT_FALSE(race().LevelCompleted);
    EXPECT_FALSE(camera->Follow);
    // The waits bracket two moments after the player's crossing: the page opens between 0.6 and
    // 0.7 s, and the result scene loads between 1.45 s (0.6 + 0.1 + 0.75) and 1.55 s.
    Seconds(0.6f);
    EXPECT_FALSE(Shown("LosePage"));
    Seconds(0.1f);
    EXPECT_TRUE(Shown("LosePage"));
    EXPECT_FALSE(Shown("Winpage"));
    EXPECT_FALSE(camera->Particles->activeSelf());
    Seconds(0.75f);
    EXPECT_EQ(ActiveScene(), "Track");
    Seconds(0.1f);
    EXPECT_EQ(ActiveScene(), "Result");
    EXPECT_FALSE(session.lastRace.LevelCompleted);
    EXPECT_TRUE(session.lastRace.LevelFailed);
}

TEST_F(RaceEndTest, PlayerFirstWinsAndTheOpponentsLaterCrossingChangesNothing) {
    StartPlainRace();
    RunToLaunch();
    // The win is decided at this call, before any frame runs, so the opponent crossing next can no
    // longer set LevelFailed.
    PlayerCrosses();
    EXPECT_TRUE(race().LevelCompleted);
    EXPECT_TRUE(Log::Contains("Play You Win Sound Here"));
    OpponentCrosses();
    EXPECT_FALSE(race().LevelFailed);
    // Particles come before the page: they are on by 0.2 s, while the page is still closed, and
    // the page and its win clip are there by 0.7 s.
    Seconds(0.2f);
    EXPECT_TRUE(camera->Particles->activeSelf());
    EXPECT_FALSE(Shown("Winpage"));
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Winpage"));
    EXPECT_EQ(raceSound().clip, winSound);
    EXPECT_TRUE(raceSound().isPlaying());
    Seconds(0.85f);
    EXPECT_EQ(ActiveScene(), "Result");
    EXPECT_TRUE(session.lastRace.LevelCompleted);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RaceEndTest, PausingDuringTheFinishFreezesItAndTheResultStillFollowsOneAndAHalfGameSeconds) {
    StartPlainRace();
    RunToLaunch();
    PlayerCrosses();
    // Game time, not frame count, is the measure here: it stands still during the ten paused
    // seconds, so they must not shorten the 1.5 s to the result.
    const double crossed = Time::time();
    Seconds(0.05f);
    ASSERT_TRUE(Tap("PauseGame(true)"));
    Seconds(10);
    EXPECT_EQ(ActiveScene(), "Track");
    EXPECT_EQ(Time::timeScale(), 0) << "the finish does not unpause a paused game";
    EXPECT_FALSE(camera->Particles->activeSelf());
    ASSERT_TRUE(Tap("PauseGame(false)"));
    while (ActiveScene() == "Track" && Time::time() - crossed < 5) engine.Frame(1.0 / 60.0);
    // The scene can change only on a frame, hence a tolerance of one 1/60 s frame plus a little
    // for rounding.
    EXPECT_NEAR(Time::time() - crossed, 1.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(RaceEndTest, TheFinishRunsOnceThoughTheLineIsReportedTwice) {
    StartPlainRace();
    RunToLaunch();
    PlayerCrosses();
    Seconds(0.3f);
    // Counted at 0.3 s, before the win page and its sound are due, so exactly one more play is
    // expected.
    const auto plays = raceSound().playCount();
    PlayerCrosses();
    // Reaches 1.3 s after the first crossing: late enough for a second sequence begun at 0.3 s to
    // have played its sound, yet before the track scene and its audio source go at 1.5 s.
    Seconds(1.0f);
    EXPECT_EQ(raceSound().playCount(), plays + 1) << "one win sound";
    Seconds(0.3f);
    // At 1.6 s the result is up. A sequence restarted by the second crossing would not end until
    // 1.8 s.
    EXPECT_EQ(ActiveScene(), "Result");
}

TEST_F(RaceEndTest, PauseFreezesTimeAndResumeRestoresIt) {
    StartPlainRace();
    RunToLaunch();
    (void)Log::Drain();  // only what follows counts
    ASSERT_TRUE(Tap("PauseGame(true)"));
    EXPECT_EQ(Log::Drain().debug, std::vector<std::string>{"Paused"});
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Tap("ShiftUp()")) << "the page covers the dashboard";
    ASSERT_TRUE(Tap("PauseGame(false)"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RaceEndTest, PAndEscapePauseAndResume) {
    StartPlainRace();
    RunToLaunch();
    // The same key pauses and resumes. Each press is held for one frame and released for one, so
    // it counts once, and each pass must end unpaused for the next key to start from running time.
    for (const char* key : {"P", "Escape"}) {
        Key(key, "down");
        Frames(1);
        Key(key, "up");
        Frames(1);
        EXPECT_TRUE(Shown("PausePanel")) << key;
        EXPECT_EQ(Time::timeScale(), 0) << key;
        Key(key, "down");
        Frames(1);
        Key(key, "up");
        Frames(1);
        EXPECT_FALSE(Shown("PausePanel")) << key;
        EXPECT_EQ(Time::timeScale(), 1) << key;
    }
}

struct ExitCase {
    std::string button;
    std::string scene;
    // Time scale straight after the call, before another frame runs.
    float timeScaleAfter;
    Menu menu;
};
// gtest finds this overload by argument lookup and names a failing case by its button rather than
// dumping its bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.button;
}
class ExitTest : public RaceSceneTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EveryExitButOneResetsTimeBeforeLeaving) {
    const ExitCase c = GetParam();
    StartPlainRace();
    RunToLaunch();
    // A marker value: exits that leave the menu choice alone must still show Settings afterwards,
    // while GotoMenu and CloseupdatePanel(false) replace it.
    session.DefaultMenu = Menu::Settings;
    race().updateReminderPop->SetActive(true);
    // Starts frozen so that a reset to 1 can be told from time that was never stopped.
    Time::SetTimeScale(0);
    GameManager& m = race();
    // Names are matched by hand and the last branch takes whatever is left, so a new case needs
    // its own branch or it will run CloseupdatePanel(false).
    if (c.button == "GoToResult")
        m.GoToResult();
    else if (c.button == "GotoLevelComplet")
        m.GotoLevelComplet();
    else if (c.button == "Restart")
        m.Restart();
    else if (c.button == "GotoMenu")
        m.GotoMenu();
    else
        m.CloseupdatePanel(false);
    EXPECT_EQ(Time::timeScale(), c.timeScaleAfter);
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(session.DefaultMenu, c.menu);
}

// GotoLevelComplet is the one exit that leaves time at 0; the other four set it to 1.
INSTANTIATE_TEST_SUITE_P(Ways, ExitTest,
                         ::testing::Values(ExitCase{"GoToResult", "Result", 1, Menu::Settings},
                                           ExitCase{"GotoLevelComplet", "Result", 0, Menu::Settings},
                                           ExitCase{"Restart", "Track", 1, Menu::Settings},
                                           ExitCase{"GotoMenu", "Menu", 1, Menu::MainMenu},
                                           ExitCase{"CloseupdatePanel(false)", "Menu", 1, Menu::Store}),
                         PrintedName());

TEST_F(RaceEndTest, ThePausePagesButtonsLeaveTheRace) {
    StartPlainRace();
    RunToLaunch();
    ASSERT_TRUE(Tap("PauseGame(true)"));
    ASSERT_TRUE(Tap("GotoMenu()"));
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RaceEndTest, SidePanelsCloseAndSetTimeRunning) {
    StartPlainRace();
    RunToLaunch();
    race().InstructionPanel->SetActive(true);
    Time::SetTimeScale(0);
    ASSERT_TRUE(Tap("CloseInstruction()"));
    EXPECT_FALSE(Shown("InstructionPanel"));
    EXPECT_EQ(Time::timeScale(), 1);

    race().updateReminderPop->SetActive(true);
    Time::SetTimeScale(0);
    ASSERT_TRUE(Tap("CloseupdatePanel(true)"));
    EXPECT_FALSE(Shown("updateReminderPop"));
    EXPECT_EQ(Time::timeScale(), 1);
    // Gives a requested scene change a frame to happen. With true the panel just closes and the
    // race stays; with false the same call leaves for the menu.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Track");

    Time::SetTimeScale(0);
    race().RespawnNow();
    EXPECT_EQ(Time::timeScale(), 1);
}

class FirstRaceHelpTest : public RaceEndTest {};

TEST_F(FirstRaceHelpTest, ShiftStaysUntouchableUntilTheHelpThenOneTapShiftsAndResumes) {
    // Level 1 is what brings the help; the plain races of the other tests use level 2 to avoid it.
    StartRace(1, 1);
    RunToLaunch();
    Seconds(1);
    EXPECT_TRUE(Shown("ShiftButton"));
    EXPECT_FALSE(Tap("ShiftUp()")) << "the first race's shift waits for the help";
    Key("Space", "down");
    Frames(1);
    Key("Space", "up");
    Frames(1);
    EXPECT_EQ(player().currentGear, 1) << "the key is refused like a tap";

    player().motorRPM = player().bikeSetting.shiftUpRPM - 10;
    race().ShowHelp(true);  // what the bike calls at the shift point
    EXPECT_TRUE(race().HelpShown);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_TRUE(Shown("HelpHighlighter"));
    EXPECT_FALSE(Tap("PauseGame(true)")) << "only the shift button answers the help";

    // One tap does three things: it changes gear, closes the help and restarts time.
    ASSERT_TRUE(Tap("ShiftUp()"));
    EXPECT_EQ(player().currentGear, 2);
    EXPECT_EQ(race().PerfectShifts, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_FALSE(Shown("HelpHighlighter"));
    EXPECT_TRUE(race().ShiftButton->raycastTarget);
}

TEST_F(FirstRaceHelpTest, ShiftingWhileTimeIsFrozenOnLevelOneClosesTheHelp) {
    StartRace(1, 3);
    RunToLaunch();
    race().ShowHelp(true);
    // Called directly, not tapped, so closing the help is shown to be the work of ShiftUp itself.
    race().ShiftUp();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("HelpPanel"));
}

}  // namespace
}  // namespace redline::testing
