/*
 * Checks what gear presses do to a bike: the gear taken, the engine drop, the grade and its cost
 * in speed, and the race controller's gear text and shift marker. SetUp connects the text and the
 * marker to a dormant controller before the bike is placed. PressAt sets the engine speed and
 * shifts at once, while ReachGear chains such presses to bring the bike to a starting gear.
 * Several tests clear the log, press, and count lines by prefix to tell graded presses from
 * ungraded ones.
 */
#include <gtest/gtest.h>

#include "bike_test_scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace redline;
using namespace redline::testing;

namespace {

// Searching backwards from position 0 can match only at the start of the line, so this is a
// starts-with test. Prefixes may overlap: "Shift" also counts the "Shifted at" lines.
int CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

// A manual player bike standing on the road with a dormant race controller that shows the gear
// text and the shift-region marker.
class GearboxTest : public BikeSceneTest {
  protected:
    void SetUp() override {
        BikeSceneTest::SetUp();
        GameManager& gm = DormantRace();
        gm.GearText = &GameObject::Create("GearText").AddComponent<Text>();
        gm.ShiftRegion = &GameObject::Create("ShiftRegion").AddComponent<Image>();
        player = std::make_unique<BikeTemplate>("Player");
        // Indexed by gear: entry 1 is the shift point loaded on entering first gear. The 0 for
        // gear 3 is deliberate and exercises the rule that a zero keeps the previous point.
        player->setting().bikeSetting.ShiftUPRPM_G = {0, 3800, 3900, 0, 4100, 4200};
        bike = &Place(*player, kPlayerLane, 0);
        Steps(1);
    }

    // Presses shift with the engine at `rpm`.
    void PressAt(float rpm) {
        // No step runs between the two lines, so the engine's smoothing cannot alter the rpm
        // before it is graded.
        bike->motorRPM = rpm;
        bike->ShiftUp();
    }
    // Into `gear` through accepted presses, waiting out the delay after each.
    void ReachGear(int gear) {
        // Presses exactly at the shift point cost no speed, and 0.6 s outlasts the 0.5 s shift
        // delay. The target must not exceed 5: the gear stops there and the loop would not end.
        while (bike->currentGear < gear) {
            PressAt(bike->bikeSetting.shiftUpRPM);
            Seconds(0.6f);
        }
    }
    [[nodiscard]] std::string gearText() const { return race->GearText->text; }

    std::unique_ptr<BikeTemplate> player;
    BikeControl* bike = nullptr;
};

TEST_F(GearboxTest, FirstPressLeavesNeutralWithoutAGradeAndLoadsTheShiftPoint) {
    Log::Clear();
    PressAt(3500);
    EXPECT_EQ(bike->currentGear, 1);
    EXPECT_FALSE(bike->NeutralGear);
    EXPECT_FLOAT_EQ(bike->motorRPM, 0);
    EXPECT_FLOAT_EQ(bike->bikeSetting.shiftUpRPM, 3800);
    EXPECT_EQ(gearText(), "1st");
    auto lines = Log::Drain().debug;
    EXPECT_EQ(CountLines(lines, "Shifted at"), 0) << "the launch is graded by CheckStart";
    EXPECT_EQ(CountLines(lines, "Shift1"), 1);
    // The marker turns 180 degrees per 5000 rpm, clockwise being negative: 3800 rpm gives -136.8
    // degrees.
    EXPECT_LT(Quaternion::Angle(race->ShiftRegion->transform().localRotation(),
                                Quaternion::Euler(0, 0, -180 * 3800 / 5000.0f)),
              0.01f);
}

TEST_F(GearboxTest, EveryPressInsideTheDelayIsGradedButOnlyTheFirstShifts) {
    ReachGear(2);
    const float shiftPoint = bike->bikeSetting.shiftUpRPM;
    const int perfectBefore = race->PerfectShifts;
    Log::Clear();
    // 3940 rpm against the point of 3900. Gear 3 has a zero entry, so the second press below is
    // measured against 3900 too, at 3870.
    PressAt(shiftPoint + 40);
    EXPECT_EQ(bike->currentGear, 3);
    EXPECT_FLOAT_EQ(bike->motorRPM, 0);
    Seconds(0.3f);
    // A known speed makes a penalty visible: a missed shift would leave 9.5 instead of 10.
    bike->bikeBody->SetVelocity({0, 0, 10});
    PressAt(bike->bikeSetting.shiftUpRPM - 30);
    EXPECT_EQ(bike->currentGear, 3) << "refused inside the 0.5 s delay";
    EXPECT_FLOAT_EQ(bike->motorRPM, 0) << "the engine drops on a refused press too";
    EXPECT_EQ(race->PerfectShifts, perfectBefore + 2) << "both presses reported their grade";
    EXPECT_NEAR(bike->bikeBody->velocity().z, 10, 1e-4f) << "a perfect grade costs no speed";
    auto lines = Log::Drain().debug;
    EXPECT_EQ(CountLines(lines, "Shifted at"), 2);
    EXPECT_EQ(CountLines(lines, "Shift"), 3) << "two grades and one marker turn; none for the refused press";
}

TEST_F(GearboxTest, MissedShiftsCostFivePercentOfTheVelocity) {
    ReachGear(2);
    struct Case {
        float overShiftPoint;
        float velocityFactor;
    };
    // The limit is inclusive on both sides: 250 rpm off the point is still free, 250.1 costs 5 %,
    // and a larger miss costs no more than that. At a speed of 20 the loss is 1.
    for (const Case& c : {Case{99.9f, 1}, Case{100, 1}, Case{250, 1}, Case{-250, 1}, Case{250.1f, 0.95f},
                          Case{-250.1f, 0.95f}, Case{1200, 0.95f}}) {
        bike->shiftDelay = 1e9f;  // keep the bike in gear 2: only the grade matters here
        // Set anew for each row, or the losses of earlier rows would multiply.
        bike->bikeBody->SetVelocity({0, 0, 20});
        PressAt(bike->bikeSetting.shiftUpRPM + c.overShiftPoint);
        EXPECT_NEAR(bike->bikeBody->velocity().z, 20 * c.velocityFactor, 1e-3f) << c.overShiftPoint;
    }
}

TEST_F(GearboxTest, ShiftLineLogsTheMissAndTheEngineSpeed) {
    ReachGear(2);
    // 4099.5 - 4000 = 99.5, and these values are exact in binary floating point, so the logged
    // text can be compared literally. The grade must also be the first line logged.
    bike->bikeSetting.shiftUpRPM = 4000;
    Log::Clear();
    PressAt(4099.5f);
    auto lines = Log::Drain().debug;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Shifted at 99.5 ::4099.5");
}

TEST_F(GearboxTest, ShiftPointsReloadPerGearAndZeroEntriesKeepThePreviousOne) {
    ReachGear(2);
    EXPECT_FLOAT_EQ(bike->bikeSetting.shiftUpRPM, 3900);
    // Gear 3 leaves the 3900 of gear 2 in place; gear 4 then loads its own 4100.
    ReachGear(3);
    EXPECT_FLOAT_EQ(bike->bikeSetting.shiftUpRPM, 3900) << "entry 3 is 0";
    ReachGear(4);
    EXPECT_FLOAT_EQ(bike->bikeSetting.shiftUpRPM, 4100);
    EXPECT_EQ(gearText(), "4th");
}

TEST_F(GearboxTest, TopGearPressIsNotGradedButDropsTheEngineAndResendsTheGear) {
    ReachGear(5);
    EXPECT_EQ(gearText(), "5th");
    // Overwritten so that the "5th" expected below can only come from a new send.
    race->GearText->text = "stale";
    Seconds(0.6f);
    const int perfectBefore = race->PerfectShifts;
    Log::Clear();
    PressAt(bike->bikeSetting.shiftUpRPM);
    EXPECT_EQ(bike->currentGear, 5);
    EXPECT_FLOAT_EQ(bike->motorRPM, 0);
    EXPECT_EQ(race->PerfectShifts, perfectBefore);
    EXPECT_EQ(gearText(), "5th");
    EXPECT_EQ(CountLines(Log::Drain().debug, "Shifted at"), 0);
}

// Gear 0 stands for both neutral and reverse; NeutralGear tells them apart. Waits of 0.12 s clear
// the 0.1 s delay after a downshift, while an upshift needs the longer 0.6 s.
TEST_F(GearboxTest, ManualDownshiftsWalkBackThroughNeutralToReverse) {
    ReachGear(2);
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 1);
    EXPECT_FLOAT_EQ(bike->shiftTime, 2);
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 1) << "inside the 0.1 s delay";
    Seconds(0.12f);
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 0);
    EXPECT_TRUE(bike->NeutralGear);
    Seconds(0.12f);
    bike->ShiftDown();
    EXPECT_FALSE(bike->NeutralGear) << "neutral to reverse";
    Seconds(0.12f);
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 0) << "nothing below reverse";
    EXPECT_FALSE(bike->NeutralGear);
    // From reverse a press first selects neutral, the next one first gear.
    Seconds(0.12f);
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 0);
    EXPECT_TRUE(bike->NeutralGear);
    Seconds(0.6f);
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 1);
}

TEST_F(GearboxTest, LaunchGradeGoesToTheRaceAndMissedStartsCostSpeed) {
    struct Case {
        float rpm;
        bool perfect;
        float velocityFactor;
    };
    // Three outcomes: 3500 and 3899 are perfect, 3900 to 3950 earn nothing but keep their speed,
    // and 3951, 4301 and 3049 lose 5 %, taking 2 down to 1.9.
    for (const Case& c :
         {Case{3500, true, 1}, Case{3899, true, 1}, Case{3900, false, 1}, Case{3950, false, 1},
          Case{3951, false, 0.95f}, Case{4301, false, 0.95f}, Case{3049, false, 0.95f}}) {
        // The counter runs on through the rows, so each row checks only its own increase.
        const int perfectBefore = race->PerfectStrart;
        bike->bikeBody->SetVelocity({0, 0, 2});
        bike->motorRPM = c.rpm;
        bike->CheckStart();
        EXPECT_EQ(race->PerfectStrart - perfectBefore, c.perfect ? 1 : 0) << c.rpm;
        EXPECT_NEAR(bike->bikeBody->velocity().z, 2 * c.velocityFactor, 1e-4f) << c.rpm;
    }
}

TEST_F(GearboxTest, OpponentShiftsWithoutGradesGearTextOrMarker) {
    BikeTemplate t("Opponent", {.isAIBike = true, .automaticGear = true});
    t.setting().bikeSetting.ShiftUPRPM_G = {0, 3700, 3700, 3700, 3700, 3700};
    BikeControl& ai = Place(t, kOpponentLane, 0);
    Steps(1);
    // Any gear text sent by the opponent would replace this.
    race->GearText->text = "mine";
    Log::Clear();
    ai.ShiftUp();
    EXPECT_EQ(ai.currentGear, 1);
    Seconds(0.6f);
    // 5300 rpm over the shift point would be a costly miss for the player; here the empty log
    // shows that it is not graded.
    ai.motorRPM = 9000;
    ai.ShiftUp();
    EXPECT_EQ(ai.currentGear, 2);
    EXPECT_FLOAT_EQ(ai.bikeSetting.shiftUpRPM, 3700);
    EXPECT_EQ(race->GearText->text, "mine");
    EXPECT_TRUE(Log::Drain().debug.empty());
}

}  // namespace
