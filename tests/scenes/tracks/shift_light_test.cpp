// The shift light on real bikes of the game's content, on a real track: the "now" lamp lights the
// lead before the needle reaches the shift point in every gear, whatever that gear's climb, so a
// player who presses the lead after it shifts perfectly; the lead is the player's setting.

#include "race_flow/shift_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "race/drivetrain_rules.h"
#include "race_flow/shift_light_prefs.h"
#include "track_scene_fixture.h"

namespace redline::testing {
namespace {

constexpr double kFrame = 1.0 / 50;

class ShiftLightTest : public TrackSceneTest {
  protected:
    void SetUp() override {
        TrackSceneTest::SetUp();
        session.trackScenery = false;
    }
    void StartAndLaunch(int level, int bike) {
        Boot("City_Morning", level, bike);
        Frames(1);
        ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
        while (!race().RaceStarted) Frames(1);
    }
    ShiftLight& light() { return *race().shiftLight; }
};

struct LeadCase {
    int leadMs;
    int bike;
};

class NowLampTest : public ShiftLightTest, public ::testing::WithParamInterface<LeadCase> {};

// Unshifted, the first gear's needle runs up to its mark: the lamp comes on `lead` before it does.
TEST_P(NowLampTest, TheNowLampLightsTheLeadBeforeTheNeedleReachesTheMark) {
    const LeadCase c = GetParam();
    ShiftLightPrefs::SetLeadMs(c.leadMs);
    StartAndLaunch(2, c.bike);
    const float lead = static_cast<float>(c.leadMs) / 1000;
    EXPECT_FLOAT_EQ(light().leadSeconds, lead);
    std::optional<double> litAt, reachedAt;
    float lastRPM = player().motorRPM;
    while (!reachedAt && Time::timeSinceLevelLoad() < 60) {
        Frames(1);
        const double now = engine.clock().time;
        if (!litAt && light().go) litAt = now;
        const float rpm = player().motorRPM, mark = player().bikeSetting.shiftUpRPM;
        if (player().currentGear == 1 && lastRPM < mark && rpm >= mark)
            reachedAt = now - kFrame * (rpm - mark) / (rpm - lastRPM);
        lastRPM = rpm;
    }
    ASSERT_TRUE(litAt && reachedAt);
    EXPECT_NEAR(*reachedAt - *litAt, lead, 0.03) << "within a frame and a step";
}

INSTANTIATE_TEST_SUITE_P(Leads, NowLampTest,
                         ::testing::Values(LeadCase{200, 1}, LeadCase{350, 1}, LeadCase{200, 8}),
                         [](const auto& info) {
                             return std::to_string(info.param.leadMs) + "msOnBike" +
                                    std::to_string(info.param.bike);
                         });

// A player who presses exactly the lead after the lamp, in first gear with its fast climb and in
// the slower gears after it, lands every shift inside the perfect window, on slow and fast bikes.
class PressTest : public ShiftLightTest, public ::testing::WithParamInterface<int> {};

TEST_P(PressTest, APressTheLeadAfterTheNowLampIsPerfectInEveryGear) {
    StartAndLaunch(2, GetParam());
    const double lead = light().leadSeconds;
    std::optional<double> pressAt;
    std::vector<float> offsets;
    const int top = static_cast<int>(player().bikeSetting.gears.size()) - 1;
    while (GameManager::instance && !race().LevelCompleted && !race().LevelFailed &&
           player().currentGear < top) {
        Frames(1);
        const double now = engine.clock().time;
        if (!pressAt && light().go) pressAt = now + lead;
        if (pressAt && now >= *pressAt - 1e-6) {
            offsets.push_back(player().motorRPM - player().bikeSetting.shiftUpRPM);
            ASSERT_TRUE(Tap("ShiftUp()"));
            pressAt.reset();
        }
    }
    ASSERT_GE(offsets.size(), 3u) << "one press per gear, up to the finish";
    for (std::size_t gear = 0; gear < offsets.size(); ++gear)
        EXPECT_LT(std::abs(offsets[gear]), drivetrain::kShiftPerfectRPM) << "gear " << gear + 1;
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(race().PerfectShifts, static_cast<int>(offsets.size()));
}

INSTANTIATE_TEST_SUITE_P(Bikes, PressTest, ::testing::Values(1, 8, 15),
                         [](const auto& info) { return "Bike" + std::to_string(info.param); });

TEST_F(ShiftLightTest, TheLampsFillInOrderAndAreDarkBeforeTheLaunchAndInTopGear) {
    Boot("City_Morning", 2, 1);
    Frames(1);
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    Frames(100);
    EXPECT_EQ(light().litLamps, 0) << "revving in neutral lights nothing";
    while (!race().RaceStarted) Frames(1);
    int most = 0;
    while (!light().go && Time::timeSinceLevelLoad() < 60) {
        Frames(1);
        // Lit lamps are the first ones of the row, and only they show.
        for (int k = 0; k < static_cast<int>(light().ShiftLamps.size()); ++k)
            EXPECT_EQ(light().ShiftLamps[k]->activeSelf(), k < light().litLamps);
        EXPECT_GE(light().litLamps, most) << "the row never empties on the way up";
        most = light().litLamps;
    }
    ASSERT_TRUE(light().go);
    EXPECT_TRUE(light().ShiftLampGo->activeSelf());
    ASSERT_TRUE(Tap("ShiftUp()"));
    Frames(2);
    EXPECT_FALSE(light().go) << "the press puts the light out";
    EXPECT_FALSE(light().ShiftLampGo->activeSelf());
    // The needle rushes up to the new gear's drive: the light stays dark while the forecast fills
    // its window afresh, and then counts the next gear's mark from well below it.
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        EXPECT_EQ(light().litLamps, 0) << "frame " << frame << " after the shift";
    }
    Frames(2);
    ASSERT_TRUE(light().secondsToMark.has_value());
    EXPECT_GT(*light().secondsToMark, 0.5f) << "the second gear's mark is not at hand";
    EXPECT_LT(light().litLamps, static_cast<int>(light().ShiftLamps.size()));
}

TEST_F(ShiftLightTest, TheBeepSoundsWithTheNowLampOnlyWhenTheSettingIsOn) {
    for (bool on : {false, true}) {
        ShiftLightPrefs::SetBeep(on);
        StartAndLaunch(2, 1);
        AudioSource& source = *race().gameObject().GetComponent<AudioSource>();
        auto beeps = [&] {
            int n = 0;
            for (const AudioSource::OneShot& shot : source.oneShots()) n += shot.clip == race().BeepSound;
            return n;
        };
        const int before = beeps();
        while (!light().go && Time::timeSinceLevelLoad() < 60) Frames(1);
        ASSERT_TRUE(light().go);
        EXPECT_EQ(beeps() - before, on ? 1 : 0) << on;
        Frames(3);
        EXPECT_EQ(beeps() - before, on ? 1 : 0) << "once per lighting";
    }
}

}  // namespace
}  // namespace redline::testing
