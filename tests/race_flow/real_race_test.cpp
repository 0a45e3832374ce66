// Whole races with real bikes on real physics: the controller places the rigged templates, the
// countdown launches them, a small shifting loop taps the real shift button, and the bikes' own
// finish triggers decide the race.

#include <ostream>

#include "param_names.h"
#include "platform/physics/box_collider.h"
#include "race/bike_test_scene.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

constexpr float kStripEnd = kStartZ + 120;  // m: the finish volume's z

class RealRaceTest : public RaceSceneTest {
  protected:
    void SetUp() override {
        RaceSceneTest::SetUp();
        for (int n = 1; n <= kBikeCount; ++n) {
            rigs.push_back(std::make_unique<BikeTemplate>("PlayerBike" + std::to_string(n)));
            BikeSetting& s = rigs.back()->setting().bikeSetting;
            s.automaticGear = false;
            s.ShiftUPRPM_G = {0, 3800, 3900, 4000, 4100, 4200};
            playerBikes[n - 1] = std::move(rigs.back()->root);
        }
        for (int n = 1; n <= kLevelCount; ++n) {
            rigs.push_back(std::make_unique<BikeTemplate>(
                "OppBike" + std::to_string(n), BikeTemplateOptions{.isAIBike = true, .automaticGear = true}));
            opponents[n - 1] = std::move(rigs.back()->root);
        }
    }

    void BuildExtras() override {
        GameObject& road = GameObject::Create("Road");
        road.tag = "street";
        road.transform().SetPosition({0, kRoadTop - 0.5f, 250});
        road.AddComponent<BoxCollider>().size = {20, 1, 600};
        GameObject& line = GameObject::Create("EndTrigger");
        line.transform().SetPosition({0, 1.5f, kStripEnd});
        auto& volume = line.AddComponent<BoxCollider>();
        volume.size = {14, 4, 2};
        volume.isTrigger = true;
    }

    // Opponent of every level: this much drive torque (N·m).
    void OpponentPower(float torque) {
        for (auto& o : opponents) {
            BikeSetting& s = o->GetComponent<BikeControl>()->bikeSetting;
            s.bikePower = torque;
            // Shift points high enough that the over-rev penalty never holds it back.
            s.shiftUpRPM = 4800;
            s.ShiftUPRPM_G = {4800, 4800, 4800, 4800, 4800, 4800};
        }
    }

    // Runs the race frame by frame, tapping shift at the shift point when `shifting`, until `until`
    // holds, the scene is left or `seconds` of game time have passed.
    template <class Until>
    void Race(float seconds, Until until, bool shifting = true) {
        const double end = Time::time() + seconds;
        while (GameManager::instance && Time::time() < end && !until()) {
            engine.Frame(1.0 / 60.0);
            if (!shifting || !GameManager::instance || !race().RaceStarted || !race().BikeController)
                continue;
            BikeControl& bike = player();
            if (bike.currentGear >= 1 && bike.motorRPM >= bike.bikeSetting.shiftUpRPM - 40) Tap("ShiftUp()");
        }
    }

    // Engines that climb a few rpm per frame in first gear, so none jumps over the help's window.
    void GentleBikes() {
        for (auto& b : playerBikes) b->GetComponent<BikeControl>()->bikeSetting.bikePower = 10;
    }

    std::vector<std::unique_ptr<BikeTemplate>> rigs;
};

TEST_F(RealRaceTest, TheFasterOpponentCrossesFirstAndThePlayersLaterCrossingEndsALostRace) {
    OpponentPower(300);
    StartPlainRace();
    RunToLaunch();
    // Stuck in first gear the player's engine over-revs and holds the bike back.
    Race(
        40, [&] { return race().LevelFailed; }, false);
    ASSERT_TRUE(race().LevelFailed) << "the opponent reached the line";
    EXPECT_TRUE(Log::Contains("levelfail"));
    EXPECT_LT(race().PlayerPosition, kStripEnd);
    EXPECT_FALSE(Shown("LosePage")) << "the race goes on";

    Race(60, [&] { return !camera->Follow; });
    ASSERT_FALSE(camera->Follow) << "the player crossed";
    EXPECT_FALSE(race().LevelCompleted);
    Seconds(0.7f);
    EXPECT_TRUE(Shown("LosePage"));
    Seconds(0.85f);
    EXPECT_EQ(ActiveScene(), "Result");
    EXPECT_FALSE(session.lastRace.LevelCompleted);
}

TEST_F(RealRaceTest, ThePlayerFirstWinsAndTheDashboardFreezesAtTheLine) {
    OpponentPower(20);
    StartPlainRace();
    RunToLaunch();
    Race(60, [&] { return race().LevelCompleted; });
    ASSERT_TRUE(race().LevelCompleted);
    EXPECT_FALSE(race().LevelFailed);
    EXPECT_GT(race().PerfectShifts, 0) << "the loop shifts on the mark";
    EXPECT_GT(player().currentGear, 1);
    const float frozen = race().PlayerStatusBar->fillAmount();
    Seconds(0.7f);
    EXPECT_TRUE(Shown("Winpage"));
    EXPECT_FLOAT_EQ(race().PlayerStatusBar->fillAmount(), frozen);
    const int shifts = race().PerfectShifts;
    Seconds(0.9f);
    ASSERT_EQ(ActiveScene(), "Result");
    EXPECT_TRUE(session.lastRace.LevelCompleted);
    EXPECT_EQ(session.lastRace.PerfectShifts, shifts);
}

TEST_F(RealRaceTest, TheFirstRaceStopsTimeOnceAtTheFirstShiftPointAndTheShiftTapResumesIt) {
    playerBikes[0]->GetComponent<BikeControl>()->bikeSetting.bikePower = 10;
    StartRace(1, 1);
    RunToLaunch();
    const double launch = Time::time();
    while (Time::timeScale() != 0 && Time::time() - launch < 10) engine.Frame(1.0 / 60.0);
    ASSERT_EQ(Time::timeScale(), 0) << "the help stops the race";
    EXPECT_TRUE(race().HelpShown);
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_EQ(player().currentGear, 1);
    EXPECT_LT(std::fabs(player().motorRPM - player().bikeSetting.shiftUpRPM), 20);
    ASSERT_TRUE(Tap("ShiftUp()"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(race().PerfectShifts, 1) << "taught at the perfect moment";
    EXPECT_EQ(player().currentGear, 2);
    int frozenFrames = 0;
    for (int i = 0; i < 600; ++i) {
        engine.Frame(1.0 / 60.0);
        if (Time::timeScale() == 0) ++frozenFrames;
    }
    EXPECT_EQ(frozenFrames, 0) << "at most once per race";
}

struct HelpCase {
    int level, bike;
};
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << "level " << c.level << " bike " << c.bike;
}
class NoHelpTest : public RealRaceTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(NoHelpTest, OtherRacesRunThroughTheFirstShiftPointWithoutStopping) {
    GentleBikes();
    StartRace(GetParam().level, GetParam().bike);
    RunToLaunch();
    const float mark = player().bikeSetting.shiftUpRPM;
    Race(
        20, [&] { return player().motorRPM > mark + 50 || Time::timeScale() == 0; }, false);
    EXPECT_GT(player().motorRPM, mark + 50) << "the engine passed the shift point";
    EXPECT_FALSE(race().HelpShown);
    EXPECT_EQ(Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Races, NoHelpTest, ::testing::Values(HelpCase{2, 1}, HelpCase{1, 2}), PrintedName());

}  // namespace
}  // namespace redline::testing
