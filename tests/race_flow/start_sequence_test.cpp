// The start sequence: pre-race pop-ups with time frozen, the countdown timeline in game time,
// revving, the launch, and the answers to the start grade.

#include <cmath>
#include <ostream>

#include "param_names.h"
#include "race/shift_type_print.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

using StartTest = RaceSceneTest;

// Length of the frames these tests run one at a time; the countdown checks build their tolerance
// on it.
constexpr double kFrame = 1.0 / 60.0;

// Game time (from `from`) at which `name` is first shown, running frame by frame up to `limit` s.
std::optional<double> ShownAfter(Engine& engine, const std::string& name, double from, double limit) {
    // The limit is measured in game time, so time must be running when this is called: at time
    // scale 0 it would never come nearer.
    while (Time::time() - from < limit) {
        engine.Frame(kFrame);
        // The lookup follows a whole frame, so the returned time can lie up to one frame after the
        // moment the object was switched on.
        if (GameObject::Find(name)) return Time::time() - from;
    }
    return std::nullopt;
}

TEST_F(StartTest, TheNitroOfferOpensOnTheFirstFrameAndFreezesTheCountdown) {
    StartPlainRace();
    Frames(1);
    EXPECT_TRUE(Shown("FullNitroPanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    // Far longer than the whole eleven-second countdown, so a countdown that ignored the freeze
    // would have launched by now.
    Seconds(30);
    EXPECT_FALSE(race().RaceStarted);
    EXPECT_FALSE(Shown("3"));
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    EXPECT_FALSE(Shown("FullNitroPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(StartTest, NumeralsAtTwoFiveAndEightSecondsAndTheLaunchAtElevenAfterTimeRuns) {
    StartPlainRace();
    Frames(1);
    Seconds(5);  // the offer stays open a while: none of this counts
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    // Taken after the tap, because the countdown's waits begin to run only when time does.
    const double t0 = Time::time();
    // One frame of the first (unfrozen) frame already counted towards the first wait.
    constexpr double kTolerance = kFrame + 1e-6;
    // The three searches share t0, so the expected times are cumulative: the first numeral after 2
    // s, then one every 3 s at 5 and 8, and the launch at 11.
    auto at3 = ShownAfter(engine, "3", t0, 20);
    ASSERT_TRUE(at3);
    EXPECT_NEAR(*at3, 2.0, kTolerance);
    // Each numeral has its own camera on the player's bike: index 0 goes with "3", 1 with "2" and
    // 2 with "1", and the previous one is switched off.
    EXPECT_TRUE(player().Cameras[0]->activeSelf());
    EXPECT_EQ(raceSound().clip, beep);
    EXPECT_TRUE(raceSound().isPlaying());

    auto at2 = ShownAfter(engine, "2", t0, 20);
    ASSERT_TRUE(at2);
    EXPECT_NEAR(*at2, 5.0, kTolerance);
    EXPECT_FALSE(Shown("3"));
    EXPECT_FALSE(player().Cameras[0]->activeSelf());
    EXPECT_TRUE(player().Cameras[1]->activeSelf());

    auto at1 = ShownAfter(engine, "1", t0, 20);
    ASSERT_TRUE(at1);
    EXPECT_NEAR(*at1, 8.0, kTolerance);
    EXPECT_TRUE(player().Cameras[2]->activeSelf());
    EXPECT_FALSE(race().RaceStarted);

    while (!race().RaceStarted && Time::time() - t0 < 20) engine.Frame(kFrame);
    EXPECT_NEAR(Time::time() - t0, 11.0, kTolerance);
    EXPECT_FALSE(Shown("1"));
    EXPECT_FALSE(player().Cameras[2]->activeSelf());
    EXPECT_FALSE(Shown("AccelButton"));
    EXPECT_TRUE(Shown("ShiftButton"));
    EXPECT_EQ(player().currentGear, 1) << "the launch takes the first gear step";
    EXPECT_EQ(race().GearText->text, "1st");
}

TEST_F(StartTest, NumeralsPopInFromEightTenthsOfTheirScale) {
    StartPlainRace();
    CloseOffer();
    // Stops just as the first numeral appears, while it is still growing; one second later it must
    // have reached full scale.
    Seconds(2.0f);
    ASSERT_TRUE(Shown("3"));
    GameObject& numeral = *race().CounterNumerics[0];
    EXPECT_LT(numeral.transform().localScale().x, 1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(numeral.transform().localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(numeral.transform().localScale().z, 1.0f, 1e-3);
}

TEST_F(StartTest, PausingDuringTheCountdownHoldsItUntilResumed) {
    StartPlainRace();
    CloseOffer();
    // Four seconds in, "3" has been up for two and "2" is due in one. Twenty paused seconds must
    // not use up that remaining second, and 1.1 s after resuming do.
    Seconds(4);
    ASSERT_TRUE(Tap("PauseGame(true)"));
    Seconds(20);
    EXPECT_TRUE(Shown("3"));
    EXPECT_FALSE(Shown("2"));
    ASSERT_TRUE(Tap("PauseGame(false)"));
    Seconds(1.1f);
    EXPECT_TRUE(Shown("2"));
}

// Names the pair of pop-ups a boss level shows, the boss's first and then the player's.
struct BossCase {
    int level;
    std::string boss, player;
};
void PrintTo(const BossCase& c, std::ostream* os) {
    *os << "level " << c.level;
}
class BossPopupTest : public RaceSceneTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossPopupTest, OfferThenBossThenPlayerPopUpWithTimeFrozenUntilTheLastCloses) {
    const BossCase c = GetParam();
    StartRace(c.level, 3);
    CloseOffer();
    EXPECT_TRUE(Shown("BossPopupsParents"));
    EXPECT_TRUE(Shown(c.boss));
    EXPECT_EQ(Time::timeScale(), 0);
    for (const char* other : {"Bpopup1", "Bpopup2", "Bpopup3", "Bpopup4"}) {
        // One side is a std::string, so this compares the text and not the addresses.
        if (other == c.boss) continue;
        EXPECT_FALSE(Shown(other)) << other;
    }

    ASSERT_TRUE(Tap("CloseBossPopups()"));
    EXPECT_FALSE(Shown(c.boss));
    EXPECT_TRUE(Shown(c.player));
    EXPECT_EQ(Time::timeScale(), 0);
    // The countdown would show "3" after two seconds, so ten without it prove that the player's
    // pop-up still holds time.
    Seconds(10);
    EXPECT_FALSE(Shown("3"));

    ASSERT_TRUE(Tap("ClosePlyrPopups()"));
    EXPECT_FALSE(Shown(c.player));
    EXPECT_FALSE(Shown("BossPopupsParents"));
    EXPECT_EQ(Time::timeScale(), 1);
    // The countdown is timed from the closing of the last pop-up, and its first wait must still be
    // the full two seconds.
    const double t0 = Time::time();
    auto at3 = ShownAfter(engine, "3", t0, 5);
    ASSERT_TRUE(at3);
    EXPECT_NEAR(*at3, 2.0, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Levels, BossPopupTest,
                         ::testing::Values(BossCase{4, "Bpopup1", "Ppopup1"},
                                           BossCase{10, "Bpopup2", "Ppopup2"},
                                           BossCase{16, "Bpopup3", "Ppopup3"},
                                           BossCase{30, "Bpopup4", "Ppopup4"}),
                         PrintedName());

TEST_F(StartTest, OtherLevelsHaveNoBossPopUps) {
    // 3 and 5 sit on either side of boss level 4, and 29 just below 30, so a check that is off by
    // one would show here.
    for (int level : {3, 5, 29}) {
        StartRace(level, 3);
        CloseOffer();
        EXPECT_FALSE(Shown("BossPopupsParents")) << level;
        EXPECT_EQ(Time::timeScale(), 1) << level;
        // Called directly because no pop-up is open to tap; on a level without a boss it must not
        // bring up a player's pop-up.
        race().CloseBossPopups();
        for (const char* p : {"Ppopup1", "Ppopup2", "Ppopup3", "Ppopup4"}) EXPECT_FALSE(Shown(p)) << level;
    }
}

// No hub is asked for here, so nothing can answer the request; the tap alone has to fill the nitro
// and close the offer.
TEST_F(StartTest, WatchingTheNitroVideoWithoutAHubStillFillsNitroAndClosesTheOffer) {
    StartPlainRace();
    Frames(1);
    ASSERT_TRUE(Tap("WatchNitroVideo()"));
    EXPECT_FLOAT_EQ(player().powerShift, 100);
    EXPECT_FALSE(Shown("FullNitroPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(StartTest, TheVideosRewardRefillsNitroAndAFailureChangesNothing) {
    withHub = true;
    StartPlainRace();
    Frames(1);
    ASSERT_TRUE(Tap("WatchNitroVideo()"));
    EXPECT_EQ(hub->videosAsked, 1);
    // The nitro is already full before the hub has answered, so the callback kept in pending can
    // only refill it later.
    EXPECT_FLOAT_EQ(player().powerShift, 100);
    ASSERT_TRUE(hub->pending);

    // Lowered to 30 so that the two answers can be told apart: a failure leaves 30, a reward
    // brings back 100.
    player().powerShift = 30;
    hub->pending(false);
    EXPECT_FLOAT_EQ(player().powerShift, 30);

    hub->pending(true);
    EXPECT_FLOAT_EQ(player().powerShift, 100);
    EXPECT_FALSE(Shown("FullNitroPanel"));
}

TEST_F(StartTest, AVideoAnsweredAfterTheRaceIsGoneIsIgnored) {
    withHub = true;
    StartPlainRace();
    Frames(1);
    ASSERT_TRUE(Tap("WatchNitroVideo()"));
    // Copied before the scene is left, so the answer can still be delivered once the race is gone.
    AdManager::RewardVideoCallback late = hub->pending;
    race().GotoMenu();
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Menu");
    late(true);  // must not touch the destroyed controller
    EXPECT_EQ(Time::timeScale(), 1);
}

// The throttle moves per fixed step, so the revs a player leaves the line with do not depend on
// the frame rate: n steps held give 1 - 0.97^n whatever frames ran them.
TEST_F(StartTest, HoldingTheAcceleratorRevsPerStepAndLettingGoFallsBackAtTheSameRate) {
    StartPlainRace();
    CloseOffer();
    ASSERT_TRUE(Press("Accelerate(1)"));
    EXPECT_TRUE(race().RevUp);
    std::uint64_t from = Time::stepsSinceLevelLoad();
    Seconds(1.2f);
    auto held = static_cast<double>(Time::stepsSinceLevelLoad() - from);
    // 1.2 s at 0.02 s a step make 60 steps, with one more or less depending on where the frames
    // fall. Sixty steps held give a throttle of about 0.84.
    EXPECT_NEAR(held, 60, 1);
    EXPECT_NEAR(player().accelFwd, 1 - std::pow(0.97, held), 1e-4);
    Seconds(4.8f);
    EXPECT_GT(player().accelFwd, 0.99f) << "held through the countdown it nears 1";
    ASSERT_TRUE(Release("Accelerate(1)"));
    EXPECT_FALSE(race().RevUp);
    const float throttle = player().accelFwd;
    from = Time::stepsSinceLevelLoad();
    // Uneven frames run a number of steps that is awkward to predict, so the steps are counted.
    // Each one multiplies the throttle by 0.97, whatever the frame length.
    for (double frame : {1.0 / 30, 1.0 / 144, 0.013, 0.041, 1.0 / 60}) engine.Frame(frame);
    const auto released = static_cast<double>(Time::stepsSinceLevelLoad() - from);
    EXPECT_NEAR(player().accelFwd, throttle * std::pow(0.97, released), 1e-4);
}

TEST_F(StartTest, RevvingWaitsWhileTimeIsFrozen) {
    StartPlainRace();
    Frames(1);
    // Pressed while the offer still holds time. The press is remembered, and the revs start to
    // climb as soon as the offer closes, without a second press.
    race().Accelerate(1);
    Frames(10);
    EXPECT_FLOAT_EQ(player().accelFwd, 0) << "no step, no revs";
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    const std::uint64_t from = Time::stepsSinceLevelLoad();
    Frames(10);
    const auto steps = static_cast<double>(Time::stepsSinceLevelLoad() - from);
    EXPECT_NEAR(player().accelFwd, 1 - std::pow(0.97, steps), 1e-4);
}

TEST_F(StartTest, SpaceWorksTheAcceleratorBeforeTheLaunchAndTheShiftButtonAfterIt) {
    StartRace(2, 3);
    CloseOffer();
    Key("Space", "down");
    // A frame runs after each key change so that the controller sees the key both down and up.
    Frames(1);
    EXPECT_TRUE(race().RevUp);
    Key("Space", "up");
    Frames(1);
    EXPECT_FALSE(race().RevUp);
    Seconds(11);
    ASSERT_TRUE(race().RaceStarted);
    Seconds(0.6f);  // past the launch's shift delay
    // Puts the revs exactly on the shift point, so the shift made by Space counts as perfect.
    player().motorRPM = player().bikeSetting.shiftUpRPM;
    Key("Space", "down");
    Frames(1);
    Key("Space", "up");
    Frames(1);
    // The launch already took first gear, so a single shift ends in second; two would mean that
    // Space was handled twice.
    EXPECT_EQ(player().currentGear, 2);
    EXPECT_EQ(race().PerfectShifts, 1);
}

TEST_F(StartTest, TheAcceleratorIsIgnoredAfterTheLaunch) {
    StartPlainRace();
    RunToLaunch();
    race().Accelerate(1);
    EXPECT_FALSE(race().RevUp);
    // A value that neither revving nor falling back would leave alone, so a controller still
    // working the throttle would change it within thirty frames.
    float throttle = player().accelFwd = 0.2f;
    Frames(30);
    EXPECT_FLOAT_EQ(player().accelFwd, throttle) << "after the launch the throttle is the bike's";
}

struct StartGradeCase {
    float rpm;
    ShiftType grade;
    float opponentShare;  // of its velocity, 0 when the player's velocity follows the opponent's
    int perfectStarts;
};
void PrintTo(const StartGradeCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.grade) << " at " << c.rpm << " rpm";
}
class StartGradeTest : public RaceSceneTest, public ::testing::WithParamInterface<StartGradeCase> {};

// Sets revs and speeds a tenth of a second before the launch and reads the outcome just after it,
// so the bikes' own riding has little time to blur the figures.
TEST_P(StartGradeTest, TheLaunchGradeSwingsTheSpeedsAndShowsItsGreeting) {
    const StartGradeCase c = GetParam();
    StartPlainRace();
    CloseOffer();
    Seconds(10.9f);
    ASSERT_FALSE(race().RaceStarted);
    player().motorRPM = c.rpm;
    // The speeds differ so that it is clear which bike was changed: after a missed start the
    // player is set to 0.95 * 8 = 7.6, after a perfect one the opponent drops to 7.6 and the
    // player stays at 3.
    const Vector3 opp{0, 0, 8}, own{0, 0, 3};
    body(*race().OpponentBike).SetVelocity(opp);
    body(*race().PlayerBike).SetVelocity(own);
    // Counted before the launch because the countdown has already played the beep; only the
    // difference tells whether the start played it again.
    const auto plays = raceSound().playCount();
    Frames(9);
    ASSERT_TRUE(race().RaceStarted);
    // The greeting's number is the enum value of the grade, so the order of ShiftType and that of
    // the greeting objects must stay in step.
    const std::string greeting = "GreetTextStart" + std::to_string(static_cast<int>(c.grade));
    EXPECT_TRUE(Shown(greeting));
    EXPECT_EQ(race().PerfectStrart, c.perfectStarts);
    Vector3 ownAfter = body(*race().PlayerBike).velocity();
    Vector3 oppAfter = body(*race().OpponentBike).velocity();
    // Zero is a marker and not a factor: it picks the cases in which the opponent keeps its speed
    // and the player's is derived from it.
    if (c.opponentShare == 0) {
        EXPECT_NEAR(ownAfter.z, 0.95f * opp.z, 1e-3);
        EXPECT_NEAR(oppAfter.z, opp.z, 1e-3);
        EXPECT_EQ(raceSound().playCount(), plays) << "a missed start plays nothing";
    } else {
        EXPECT_NEAR(oppAfter.z, c.opponentShare * opp.z, 1e-3);
        EXPECT_NEAR(ownAfter.z, own.z, 1e-3);
        EXPECT_EQ(raceSound().playCount(), plays + 1) << "the beep plays again on a good start";
        EXPECT_EQ(raceSound().clip, beep);
    }
    Seconds(0.8f);
    EXPECT_FALSE(Shown(greeting));
}

// Only the perfect grade adds to the perfect starts. A good start still slows the opponent, but
// less: 0.98 of its speed instead of 0.95.
INSTANTIATE_TEST_SUITE_P(Grades, StartGradeTest,
                         ::testing::Values(StartGradeCase{3500, ShiftType::PerfectShift, 0.95f, 1},
                                           StartGradeCase{3900, ShiftType::GoodShift, 0.98f, 0},
                                           StartGradeCase{4000, ShiftType::EarlyShift, 0, 0},
                                           StartGradeCase{4500, ShiftType::LateShift, 0, 0}),
                         PrintedName());

TEST_F(StartTest, TheStartGreetingSlidesInFromTheRightToItsPlace) {
    StartPlainRace();
    CloseOffer();
    Seconds(10.9f);
    player().motorRPM = 3500;
    while (!race().RaceStarted) engine.Frame(kFrame);
    // Index 2 is the greeting for a perfect start, which 3500 rpm earns.
    auto& rect = *race().GreetTextStart[2]->GetComponent<RectTransform>();
    EXPECT_GT(rect.anchoredPosition().x, 600) << "just after the launch it is still coming in";
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 150);
    // Late enough for the slide to have ended, yet before the greeting is taken away, so both its
    // place and its presence can be checked.
    Seconds(0.65f);
    EXPECT_NEAR(rect.anchoredPosition().x, 0, 1e-3);
    EXPECT_TRUE(Shown("GreetTextStart2"));
}

TEST_F(StartTest, APerfectStartCountsOnceWhateverFollows) {
    StartPlainRace();
    CloseOffer();
    Seconds(10.9f);
    player().motorRPM = 3500;
    Seconds(0.2f);
    ASSERT_EQ(race().PerfectStrart, 1);
    // Start and shift grades are counted apart: the launch raised only PerfectStrart, so
    // PerfectShifts ends at 1 from this call alone, and the late shift takes nothing back.
    race().GearShifted(ShiftType::PerfectShift);
    race().GearShifted(ShiftType::LateShift);
    EXPECT_EQ(race().PerfectStrart, 1);
    EXPECT_EQ(race().PerfectShifts, 1);
}

}  // namespace
}  // namespace redline::testing
