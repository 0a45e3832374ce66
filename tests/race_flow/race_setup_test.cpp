// Level records and race set-up: what the controller reads from the profile, which record it
// switches on, where it places the bikes, and the figures that outlive the track scene.

#include <ostream>
#include <set>

#include "param_names.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

using SetUpTest = RaceSceneTest;

// Boots the track directly instead of through StartRace, so the test picks no level or bike and
// the controller's own defaults of 1 and 1 show.
TEST_F(SetUpTest, EmptyProfileRacesLevelOneOnBikeOneWithTheShiftButtonUntouchable) {
    ASSERT_TRUE(engine.Boot("Track"));
    Frames(1);
    EXPECT_EQ(race().SelLevel, 1);
    EXPECT_EQ(race().SelBike, 1);
    EXPECT_EQ(race().PlayerBike->name, "PlayerBike1");
    EXPECT_EQ(race().OpponentBike->name, "OppBike1");
    // Level 1 on bike 1 holds the button back; the next test races level 7 on bike 3 and finds it
    // touchable from the start.
    EXPECT_FALSE(race().ShiftButton->raycastTarget);
    EXPECT_TRUE(Log::Contains("SelLevel1"));
}

TEST_F(SetUpTest, OnlyTheChosenLevelRecordIsActiveAndBikesStandSixMetresApartOnItsStartLine) {
    StartRace(7, 3);
    Frames(1);
    GameManager& m = race();
    // Fatal on a mismatch, because the loop below indexes up to kLevelCount - 1.
    ASSERT_EQ(m.Levels.size(), static_cast<std::size_t>(kLevelCount));
    // Levels count from 1 and records from 0, so level 7 is Levels[6], the single record expected
    // to be active.
    for (int n = 1; n <= kLevelCount; ++n)
        EXPECT_EQ(m.Levels[n - 1]->gameObject().activeSelf(), n == 7) << "level " << n;
    EXPECT_EQ(m.PlayerBike->name, "PlayerBike3");
    EXPECT_EQ(m.OpponentBike->name, "OppBike7");
    // The x values 3 and -3 give the six metres between the bikes, while both share the same start
    // z.
    EXPECT_EQ(m.PlayerBike->transform().position(), Vector3(3, 1.6f, kStartZ));
    EXPECT_EQ(m.OpponentBike->transform().position(), Vector3(-3, 1.6f, kStartZ));
    EXPECT_EQ(m.PlayerBike->transform().rotation(), Quaternion::identity());
    EXPECT_FLOAT_EQ(m.StartZ, kStartZ);
    EXPECT_FLOAT_EQ(m.EndZ, kEndZ);
    EXPECT_FLOAT_EQ(m.TotalTrackLength, kEndZ - kStartZ);
    EXPECT_EQ(m.BikeController.get(), m.PlayerBike->GetComponent<BikeControl>());
    EXPECT_EQ(m.CounterObject.get(), counter);
    // Numerals are stored in countdown order, so index 0 is "3" and index 2 is "1".
    ASSERT_EQ(m.CounterNumerics.size(), 3u);
    EXPECT_EQ(m.CounterNumerics[0]->name, "3");
    EXPECT_EQ(m.CounterNumerics[2]->name, "1");
    EXPECT_TRUE(m.ShiftButton->raycastTarget) << "only the first race holds the shift button back";
}

TEST_F(SetUpTest, BothBikesReportToThisRaceAndTheCameraRidesWithThePlayersToTheLevelsFinish) {
    // Runs the set-up once per value of the session flag. The flag is set before StartRace, and
    // the controller is fetched again inside the loop because each start builds a new race.
    for (bool evening : {false, true}) {
        session.isEvening = evening;
        StartRace(7, 3);
        Frames(1);
        GameManager& m = race();
        EXPECT_EQ(player().race.get(), &m);
        EXPECT_EQ(opponent().race.get(), &m);
        EXPECT_EQ(player().eveningTrack, evening);
        EXPECT_EQ(opponent().eveningTrack, evening);
        EXPECT_EQ(camera->playerBike.get(), &player());
        EXPECT_EQ(camera->finishView.get(), m.Levels[6]->EndCamRef.get()) << "level 7's finish view";
    }
}

TEST_F(SetUpTest, ShiftButtonIsHiddenUntilTheLaunchAndGearLabelStartsAtNeutral) {
    StartPlainRace();
    Frames(1);
    EXPECT_FALSE(Shown("ShiftButton"));
    EXPECT_TRUE(Shown("AccelButton"));
    EXPECT_EQ(race().GearText->text, "N");
    EXPECT_FALSE(Shown("BossPopupsParents"));
}

TEST_F(SetUpTest, ReportsTheRacePageToTheHubWithTheStoredLevel) {
    withHub = true;
    StartRace(5, 2);
    ASSERT_NE(hub, nullptr);
    // No frame has been run by the test yet, so the report has to come out of the scene's start
    // itself, and exactly once.
    ASSERT_EQ(hub->reports.size(), 1u);
    EXPECT_EQ(hub->reports[0].page, AdManager::PageType::InGame);
    EXPECT_EQ(hub->reports[0].level, 5);
    EXPECT_EQ(hub->reports[0].score, 0);
}

// Both bounds are inclusive: 11 and 15 stand for five possible levels.
struct QuickCase {
    int bike;
    int lowest, highest;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case with it
// instead of dumping raw bytes.
void PrintTo(const QuickCase& c, std::ostream* os) {
    *os << "bike " << c.bike;
}
class QuickRaceTest : public RaceSceneTest, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickRaceTest, DrawsTheLevelFromTheBikesRangeAndLeavesTheStoredLevelAlone) {
    const QuickCase c = GetParam();
    withHub = true;
    std::set<int> drawn;
    for (int seed = 1; seed <= 40; ++seed) {
        // A fixed seed per pass makes the forty draws repeatable, so the coverage check at the end
        // gives the same answer on each run.
        Random::InitState(seed);
        // Set again before each start, so no pass depends on the flag surviving the previous race.
        session.Quickrace = true;
        StartRace(20, c.bike);
        int level = race().SelLevel;
        EXPECT_GE(level, c.lowest);
        EXPECT_LE(level, c.highest);
        EXPECT_TRUE(race().Levels[level - 1]->gameObject().activeSelf());
        EXPECT_EQ(race().OpponentBike->name, "OppBike" + std::to_string(level));
        EXPECT_EQ(hub->reports.back().level, 20) << "the hub hears the stored level";
        drawn.insert(level);
    }
    // The stored level 20 lies outside both ranges under test, so a drawn level written back to
    // the profile could not go unnoticed.
    EXPECT_EQ(Prefs::GetInt("SelectedLevel", 0), 20);
    // The set drops repeats, so its size equals the width of the range only if each level was
    // drawn: 3 for bike 1, 5 for bikes 2 and 15.
    EXPECT_EQ(static_cast<int>(drawn.size()), c.highest - c.lowest + 1)
        << "every level of the range comes up";
}

INSTANTIATE_TEST_SUITE_P(Bikes, QuickRaceTest,
                         ::testing::Values(QuickCase{1, 1, 3}, QuickCase{2, 11, 15}, QuickCase{15, 11, 15}),
                         PrintedName());

// The first pair is what the profile holds, the second what the race must use instead.
struct ProfileCase {
    int storedLevel, storedBike;
    int level, bike;
};
void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << "level " << c.storedLevel << " bike " << c.storedBike;
}
class ForeignProfileTest : public RaceSceneTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ForeignProfileTest, NumbersOutsideTheRecordsFallBackToTheNearestWithAnErrorLine) {
    const ProfileCase c = GetParam();
    StartRace(c.storedLevel, c.storedBike);
    Frames(1);
    EXPECT_EQ(race().SelLevel, c.level);
    EXPECT_EQ(race().SelBike, c.bike);
    EXPECT_EQ(race().OpponentBike->name, "OppBike" + std::to_string(c.level));
    EXPECT_EQ(race().PlayerBike->name, "PlayerBike" + std::to_string(c.bike));
    // Each case has at least one number out of range, so an error line is due in all of them.
    EXPECT_FALSE(Log::Drain().error.empty());
}

// Level and bike are corrected separately: 12 with bike 0 keeps level 12 and moves only the bike
// to 1, while -4 with bike 40 becomes level 1 and bike 15.
INSTANTIATE_TEST_SUITE_P(Values, ForeignProfileTest,
                         ::testing::Values(ProfileCase{0, 1, 1, 1}, ProfileCase{99, 1, 30, 1},
                                           ProfileCase{-4, 40, 1, 15}, ProfileCase{12, 0, 12, 1}),
                         PrintedName());

TEST_F(SetUpTest, AMissingRecordOrTemplateLeavesARaceWithoutBikesThatStillRuns) {
    // Emptied before the race starts, so the controller meets the gap while it sets up.
    playerBikes.clear();
    StartPlainRace();
    Frames(1);
    EXPECT_FALSE(race().PlayerBike);
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    // Twelve seconds carry the countdown past its launch at eleven, which must happen even with no
    // player bike to launch.
    Seconds(12);
    EXPECT_TRUE(race().RaceStarted);
    EXPECT_FALSE(Log::Drain().error.empty());
}

TEST_F(SetUpTest, RaceFiguresOutliveTheTrackSceneAndTheInstanceDoesNotDangle) {
    StartRace(9, 4);
    Frames(1);
    race().PerfectShifts = 3;
    race().PerfectStrart = 1;
    race().LevelCompleted = true;
    race().GoToResult();
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Result");
    EXPECT_EQ(GameManager::instance, nullptr);
    // From here race() is of no use, since the controller went with its scene; the figures are
    // read from the copy kept in the session.
    const RaceFigures& f = session.lastRace;
    EXPECT_EQ(f.SelLevel, 9);
    EXPECT_EQ(f.SelBike, 4);
    EXPECT_TRUE(f.LevelCompleted);
    EXPECT_FALSE(f.LevelFailed);
    EXPECT_EQ(f.PerfectShifts, 3);
    EXPECT_EQ(f.PerfectStrart, 1);
}

TEST_F(SetUpTest, ARestartRegistersTheNewControllerAndStartsItsFiguresAfresh) {
    StartPlainRace();
    Frames(1);
    // Kept only to compare addresses after the restart; it must not be dereferenced then.
    GameManager* first = GameManager::instance;
    race().PerfectShifts = 2;
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    ASSERT_TRUE(Tap("PauseGame(true)"));
    ASSERT_TRUE(Tap("Restart()"));
    Frames(1);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_NE(GameManager::instance, first);
    EXPECT_EQ(race().PerfectShifts, 0);
    // The two perfect shifts of the abandoned race must not linger in the session copy either.
    EXPECT_EQ(session.lastRace.PerfectShifts, 0);
    EXPECT_FALSE(race().RaceStarted);
}

}  // namespace
}  // namespace redline::testing
