// Races on real track scenes, played by taps through the automation driver: the frozen pre-race
// pop-ups, the countdown timeline, the launch, shifting and nitro, a pause mid-race, the finish
// and the result page; the boss pop-up chain; the first race's shift help on the real bike.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "param_names.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "race/drivetrain_rules.h"
#include "race_flow/content/level_content.h"
#include "track_scene_fixture.h"

namespace redline::testing {
namespace {

constexpr float kFrame = 1.0f / 50;

class TrackRaceTest : public TrackSceneTest {
  protected:
    // Closes the nitro offer on the first frame; returns the game time from which the countdown runs.
    double CloseOffer() {
        Frames(1);
        EXPECT_EQ(Time::timeScale(), 0) << "the offer holds the race";
        EXPECT_TRUE(Tap("ShowFullNitroPop(false)"));
        return engine.clock().time;
    }
    // One frame of a player who shifts at the shift point and holds nitro from third gear.
    void DriveFrame() {
        Frames(1);
        if (!GameManager::instance || !race().RaceStarted) return;
        BikeControl& bike = player();
        int top = static_cast<int>(bike.bikeSetting.gears.size()) - 1;
        if (bike.currentGear >= 1 && bike.currentGear < top &&
            Time::timeSinceLevelLoad() >= bike.shiftDelay &&
            bike.motorRPM >= bike.bikeSetting.shiftUpRPM - 40)
            Tap("ShiftUp()");
        if (bike.currentGear >= 3 && bike.shifmotor && !bike.shift) driver.Press("NitroButton(true)");
    }
    [[nodiscard]] static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(TrackRaceTest, AWholeRaceByTapsFromTheOfferToTheResultPage) {
    Boot("City_Evening", 3, 3);
    const LevelRecord& level = LevelContent::Shared().levels[2];
    Frames(1);
    ASSERT_TRUE(Shown(race().FullNitroPanel));
    const double frozenAt = engine.clock().time;
    Frames(50);
    EXPECT_EQ(engine.clock().time, frozenAt) << "the offer freezes the race and its countdown";
    EXPECT_FALSE(Shown(race().CounterNumerics[0]));
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    const double t0 = engine.clock().time;

    // Numerals at 2, 5 and 8 s, the launch at 11 s; the accelerator is held over the last numeral.
    std::optional<double> shownAt[3], launchAt;
    while (!launchAt && engine.clock().time < t0 + 12) {
        Frames(1);
        for (int k = 0; k < 3; ++k)
            if (!shownAt[k] && Shown(race().CounterNumerics[k])) shownAt[k] = engine.clock().time - t0;
        if (shownAt[2] && !race().RevUp && !race().RaceStarted) driver.Press("Accelerate(1)");
        if (race().RaceStarted) launchAt = engine.clock().time - t0;
    }
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(shownAt[k]) << "numeral " << k;
        EXPECT_NEAR(*shownAt[k], 2 + 3 * k, kFrame * 1.5) << "numeral " << k;
    }
    ASSERT_TRUE(launchAt);
    EXPECT_NEAR(*launchAt, 11, kFrame * 1.5);
    EXPECT_EQ(player().currentGear, 1) << "the launch puts the bike into first gear";
    EXPECT_FALSE(race().AccelButton->gameObject().activeInHierarchy())
        << "the accelerator gives way to the shift button";
    EXPECT_TRUE(race().ShiftButton->gameObject().activeInHierarchy());

    // Three seconds in, a pause freezes everything until it is resumed.
    const double launched = engine.clock().time;
    const float trackLength = race().EndZ - race().StartZ;
    while (engine.clock().time < launched + 3) DriveFrame();
    EXPECT_GE(player().currentGear, 2);
    ASSERT_TRUE(Tap("PauseGame(true)"));
    const float pausedZ = race().PlayerPosition;
    Frames(50);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(race().PlayerPosition, pausedZ);
    ASSERT_TRUE(Tap("PauseGame(false)"));

    std::optional<double> crossedAt;
    while (ActiveScene() != "Result" && engine.clock().time < launched + 40) {
        DriveFrame();
        if (!crossedAt && GameManager::instance && race().PlayerPosition + 0.8f >= race().EndZ)
            crossedAt = engine.clock().time;
    }
    ASSERT_TRUE(crossedAt) << "the player reached the line";
    EXPECT_GT(*crossedAt - launched, 6) << "a race lasts 6 to 15 s";
    EXPECT_LT(*crossedAt - launched, 15);
    EXPECT_EQ(trackLength, level.length());
    EXPECT_EQ(ActiveScene(), "Result");
    EXPECT_NEAR(engine.clock().time - *crossedAt, 1.5, 0.05)
        << "the result page follows the finish after 1.5 s";
    EXPECT_EQ(session.lastRace.SelLevel, 3);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TrackRaceTest, ABossLevelHoldsTheRaceUntilBothItsPopUpsAreClosed) {
    Boot("Industrail_Night", 16, 9);
    CloseOffer();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(race().Bpopup3));
    Frames(10);
    ASSERT_TRUE(Tap("CloseBossPopups()"));
    EXPECT_TRUE(Shown(race().Ppopup3));
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(Tap("ClosePlyrPopups()"));
    EXPECT_EQ(Time::timeScale(), 1);
    const double t0 = engine.clock().time;
    while (!race().RaceStarted && engine.clock().time < t0 + 12) Frames(1);
    EXPECT_NEAR(engine.clock().time - t0, 11, kFrame * 1.5);
}

TEST_F(TrackRaceTest, TheFirstRaceHoldsTheRealBikeAtItsShiftPointUntilTheShiftIsTapped) {
    Boot("City_Morning", 1, 1);
    CloseOffer();
    while (!race().RaceStarted) Frames(1);
    Frames(2);
    EXPECT_FALSE(Tap("ShiftUp()")) << "the shift button waits for the help";
    while (Time::timeScale() == 1 && Time::timeSinceLevelLoad() < 60) Frames(1);
    ASSERT_TRUE(race().HelpShown);
    EXPECT_TRUE(Shown(race().HelpPanel));
    const float rpm = player().motorRPM;
    EXPECT_LT(std::abs(rpm - player().bikeSetting.shiftUpRPM), 20);
    Frames(25);
    EXPECT_FLOAT_EQ(player().motorRPM, rpm) << "time stands still under the help";
    ASSERT_TRUE(Tap("ShiftUp()"));
    EXPECT_EQ(drivetrain::GradeShift(rpm, 3200), ShiftType::PerfectShift);
    EXPECT_EQ(race().PerfectShifts, 1);
    EXPECT_EQ(player().currentGear, 2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(race().HelpPanel));
}

}  // namespace
}  // namespace redline::testing

namespace redline::testing {
namespace {

TEST_F(TrackRaceTest, TheHornSoundsWhileItsButtonIsHeldButNotUnderAPopUp) {
    Boot("Dock_Afternoon", 2, 1);
    Frames(1);
    EXPECT_FALSE(driver.Press("HornSound(true)")["ok"].get<bool>()) << "the offer covers the dashboard";
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    Frames(1);
    GameObject* horn = GameObject::Find("HornSound(true)");
    ASSERT_NE(horn, nullptr);
    auto* sound = horn->GetComponent<AudioSource>();
    ASSERT_TRUE(driver.Press("HornSound(true)")["ok"].get<bool>());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(Log::Contains("Horn True"));
    ASSERT_TRUE(driver.Release("HornSound(true)")["ok"].get<bool>());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(Log::Contains("Horn False"));
}

}  // namespace
}  // namespace redline::testing

namespace redline::testing {
namespace {

// The shift lands on the press, whether by the button or by Space: the release adds nothing, so a
// key held for 0.2 s shifts on its first frame, not on its last.
enum class ShiftInput { Button, SpaceKey };

void PrintTo(ShiftInput input, std::ostream* os) {
    *os << (input == ShiftInput::Button ? "Button" : "SpaceKey");
}

class ShiftOnPress : public TrackRaceTest, public ::testing::WithParamInterface<ShiftInput> {
  protected:
    void Down() {
        if (GetParam() == ShiftInput::Button)
            ASSERT_TRUE(driver.Press("ShiftUp()")["ok"].get<bool>());
        else
            driver.Key("Space", "down");
    }
    void Up() {
        if (GetParam() == ShiftInput::Button)
            ASSERT_TRUE(driver.Release("ShiftUp()")["ok"].get<bool>());
        else
            driver.Key("Space", "up");
    }
};

// Graded presses ("Shifted at" lines) written since the last call.
int GradedPresses() {
    int n = 0;
    for (const std::string& line : Log::Drain().debug) n += line.rfind("Shifted at ", 0) == 0;
    return n;
}

TEST_P(ShiftOnPress, TheGearChangesOnThePressAndTheReleaseDoesNothing) {
    Boot("Dock_Afternoon", 2, 1);
    CloseOffer();
    while (!race().RaceStarted) Frames(1);
    while (player().motorRPM < player().bikeSetting.shiftUpRPM - 150) Frames(1);
    ASSERT_EQ(player().currentGear, 1);
    GradedPresses();

    Down();
    Frames(1);  // a key goes down in the next frame's input
    EXPECT_EQ(player().currentGear, 2) << "shifted on the press";
    EXPECT_EQ(GradedPresses(), 1);
    Frames(10);  // held 0.2 s
    Up();
    Frames(1);
    EXPECT_EQ(player().currentGear, 2) << "the release shifts nothing";
    EXPECT_EQ(GradedPresses(), 0) << "nor is it graded";
}

INSTANTIATE_TEST_SUITE_P(Inputs, ShiftOnPress, ::testing::Values(ShiftInput::Button, ShiftInput::SpaceKey),
                         PrintedName());

}  // namespace
}  // namespace redline::testing
