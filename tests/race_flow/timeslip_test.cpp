// The race's timeslip and the countdown's launch target, on the real race controller and interface:
// stand-in bikes whose velocities the tests set run down the strip at known speeds, so every figure
// on the end page is known; the best time lands in the profile; the REV hint and the launch window
// show during the countdown as they should.

#include <cmath>
#include <string>

#include "race/drivetrain_rules.h"
#include "race_flow/best_times.h"
#include "race_flow/timeslip_recorder.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

constexpr float kFront = BikeControl::kShellHalfLength;  // m past the line the front starts
constexpr float kLength = kEndZ - kStartZ;               // m

class TimeslipTest : public RaceSceneTest {
  protected:
    // Frames until the launch has just happened; the engine then stands at `launchRPM`.
    void RunToTheLaunch(float launchRPM = 3500) {
        CloseOffer();
        player().motorRPM = launchRPM;
        while (!race().RaceStarted) engine.Frame(1.0 / 50);
    }
    // From the launch's step on both bikes run at these speeds (m/s), the crossings are reported as
    // the finish trigger would, the faster bike's first, and the end page comes up. The launch ran
    // in the step just done, so the bikes are put where that step would have taken them.
    void RaceAt(float playerSpeed, float opponentSpeed) {
        for (auto [bike, speed] :
             {std::pair{race().PlayerBike, playerSpeed}, {race().OpponentBike, opponentSpeed}}) {
            Transform& t = bike->transform();
            t.SetPosition(t.position() + Vector3{0, 0, speed * Time::fixedDeltaTime()});
            body(*bike).SetVelocity({0, 0, speed});
        }
        const float playerTime = (kLength - kFront) / playerSpeed;
        const auto* clock = race().gameObject().GetComponent<TimeslipRecorder>();
        while (clock->seconds() < playerTime + 0.05f) engine.Frame(1.0 / 50);
        if (opponentSpeed > playerSpeed) race().CrossedFinish(true);
        race().CrossedFinish(false);
        Seconds(0.7f);
    }
    std::string Text(const std::string& label) {
        nlohmann::json texts = driver.Snapshot()["texts"];
        return texts.contains(label) ? texts[label].get<std::string>() : "(not shown)";
    }
};

TEST_F(TimeslipTest, TheEndPageShowsBothBikesFiguresOfARaceAtKnownSpeeds) {
    StartPlainRace();
    RunToTheLaunch();
    RaceAt(20, 19);
    ASSERT_TRUE(Shown("Winpage"));
    // 60 ft: (18.288 - 0.8) / 20 s; the trap is the speed itself; the finish (201 - 0.8) / 20 s.
    EXPECT_EQ(Text("SlipReaction"), "PERFECT 0 rpm");
    EXPECT_EQ(Text("OppSlipReaction"), "-");
    EXPECT_EQ(Text("Slip18m"), "0.874 s");
    EXPECT_EQ(Text("OppSlip18m"), "0.920 s");
    EXPECT_EQ(Text("SlipTrap201m"), "72.0 km/h");
    EXPECT_EQ(Text("OppSlipTrap201m"), "68.4 km/h");
    EXPECT_EQ(Text("SlipElapsed"), "10.010 s");
    EXPECT_EQ(Text("OppSlipElapsed"), "10.537 s");
    EXPECT_EQ(Text("SlipMargin"), "WON BY 0.527 s");
    EXPECT_EQ(Text("Slip402m"), "(not shown)") << "an eighth-mile race has no quarter-mile rows";
    EXPECT_EQ(Text("SlipBest"), "(not shown)") << "a first time is no new best";

    Seconds(1);
    ASSERT_EQ(ActiveScene(), "Result");
    const RaceFigures& f = session.lastRace;
    ASSERT_TRUE(f.player.elapsed && f.opponent.elapsed);
    EXPECT_NEAR(*f.player.elapsed, (kLength - kFront) / 20, 1e-3f);
    EXPECT_NEAR(*f.opponent.elapsed, (kLength - kFront) / 19, 1e-3f);
    EXPECT_FLOAT_EQ(f.raceLength, kLength);
    EXPECT_EQ(Prefs::GetInt(BestTimes::Key(2, 1)), 10010);
}

TEST_F(TimeslipTest, ALostRaceShowsTheDeficitAndAnOpponentStillOnTheWayALowerBound) {
    StartPlainRace();
    RunToTheLaunch();
    RaceAt(19, 20);
    ASSERT_TRUE(Shown("LosePage"));
    EXPECT_EQ(Text("SlipMargin"), "LOST BY 0.527 s");

    StartPlainRace();
    RunToTheLaunch();
    // 0.65 s after the player's finish the page comes up; the opponent is more than 4 s behind.
    RaceAt(25, 10);
    ASSERT_TRUE(Shown("Winpage"));
    EXPECT_EQ(Text("OppSlipElapsed"), "-");
    EXPECT_EQ(Text("SlipMargin").rfind("WON BY MORE THAN 0.", 0), 0u) << Text("SlipMargin");
}

TEST_F(TimeslipTest, OnlyAFasterRaceIsANewBestAndTheEndPageSaysWhatItBeat) {
    struct Race {
        float speed;       // m/s
        int storedMs;      // the best time after the race
        bool kept;         // the race's time was kept
        const char* line;  // the new-best line of the end page
    };
    for (Race r : {Race{20, 10010, true, "(not shown)"}, Race{18, 10010, false, "(not shown)"},
                   Race{22, 9100, true, "NEW BEST! (was 10.010 s)"}}) {
        StartPlainRace();
        RunToTheLaunch();
        RaceAt(r.speed, 10);
        EXPECT_EQ(Prefs::GetInt(BestTimes::Key(2, 1)), r.storedMs) << r.speed;
        EXPECT_EQ(Text("SlipBest"), r.line) << r.speed;
        EXPECT_EQ(race().Figures().newBest, r.kept) << r.speed;
    }
    EXPECT_FALSE(Prefs::HasKey(BestTimes::Key(2, 2))) << "times are kept per bike";
}

TEST_F(TimeslipTest, TheStartAndEveryGradedShiftAreKeptWithTheirOffsets) {
    StartPlainRace();
    RunToTheLaunch(3780);
    BikeControl& bike = player();
    bike.currentGear = 1;
    bike.bikeSetting.shiftUpRPM = 4000;
    for (float rpm : {3960.0f, 4170.0f}) {
        bike.motorRPM = rpm;
        race().GearShifted(drivetrain::GradeShift(rpm, 4000));
        bike.currentGear += 1;
    }
    const RaceFigures f = race().Figures();
    ASSERT_TRUE(f.startGrade && f.startOffsetRPM);
    EXPECT_EQ(*f.startGrade, ShiftType::PerfectShift);
    EXPECT_FLOAT_EQ(*f.startOffsetRPM, 280);
    ASSERT_EQ(f.shifts.size(), 2u);
    EXPECT_EQ(f.shifts[0].fromGear, 1);
    EXPECT_EQ(f.shifts[0].grade, ShiftType::PerfectShift);
    EXPECT_FLOAT_EQ(f.shifts[0].offsetRPM, -40);
    EXPECT_EQ(f.shifts[1].grade, ShiftType::GoodShift);
    EXPECT_FLOAT_EQ(f.shifts[1].offsetRPM, 170);
}

// The REV hint teaches the launch until the player has made one good start.
TEST_F(TimeslipTest, TheRevHintShowsDuringTheCountdownUntilAGoodStart) {
    struct Race {
        float launchRPM;
        bool hinted;
    };
    // An early start, then a good one (3,080 rpm: 420 under), then the hint is gone.
    for (Race r : {Race{1200, true}, Race{3080, true}, Race{3500, false}}) {
        StartPlainRace();
        CloseOffer();
        EXPECT_FALSE(Shown("InstructionPanel")) << "not before the countdown";
        Seconds(2.1f);
        EXPECT_EQ(Shown("InstructionPanel"), r.hinted) << r.launchRPM;
        EXPECT_TRUE(Shown("LaunchWindow"));
        player().motorRPM = r.launchRPM;
        Seconds(9);
        ASSERT_TRUE(race().RaceStarted);
        EXPECT_FALSE(Shown("InstructionPanel")) << "gone at the launch";
        EXPECT_FALSE(Shown("LaunchWindow"));
    }
    EXPECT_EQ(Prefs::GetInt(GameManager::kGoodStartKey), 1);
}

TEST_F(TimeslipTest, UntilTheLaunchTheDialsMarkerPointsAtTheLaunchTarget) {
    StartPlainRace();
    Frames(2);
    const Vector3 angles = race().ShiftRegion->transform().localEulerAngles();
    EXPECT_NEAR(std::remainder(angles.z, 360.0f),
                -180 * drivetrain::kStartReferenceRPM / GameManager::kDialRPM, 0.01f);
}

}  // namespace
}  // namespace redline::testing
