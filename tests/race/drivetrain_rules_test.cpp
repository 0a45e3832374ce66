/*
 * Pins down the rules of the drivetrain as plain functions, with no engine or scene: grading a
 * start and a gear shift, stepping the engine speed and choosing an efficiency band. Most cases
 * sit on either side of a limit, so moving a limit or swapping < for <= fails a named value. The
 * engine speed tests also feed each result into the next step, to see where the speed settles.
 */
#include "race/drivetrain_rules.h"

#include <gtest/gtest.h>

using namespace redline;
using namespace redline::drivetrain;

namespace {

struct GradeCase {
    float motorRPM;
    ShiftType expected;
};

TEST(StartGrade, WindowsAroundTheFixedReference) {
    // The distance from 3500 rpm decides. Less than 400 is perfect, so 3899 passes and 3900 does
    // not, and 400 to 450 is good. Below 3050 the grade is early all the way to 0. Above 3950 it
    // is early up to 4300 and late only from 4301.
    for (const GradeCase& c : {
             GradeCase{3500, ShiftType::PerfectShift},
             GradeCase{3899, ShiftType::PerfectShift},
             GradeCase{3101, ShiftType::PerfectShift},
             GradeCase{3900, ShiftType::GoodShift},
             GradeCase{3100, ShiftType::GoodShift},
             GradeCase{3950, ShiftType::GoodShift},
             GradeCase{3050, ShiftType::GoodShift},
             GradeCase{3951, ShiftType::EarlyShift},
             GradeCase{4300, ShiftType::EarlyShift},
             GradeCase{4301, ShiftType::LateShift},
             GradeCase{5200, ShiftType::LateShift},
             GradeCase{3049, ShiftType::EarlyShift},
             GradeCase{0, ShiftType::EarlyShift},
         }) {
        EXPECT_EQ(GradeStart(c.motorRPM), c.expected) << c.motorRPM << " rpm";
    }
}

TEST(ShiftGrade, WindowsAroundTheShiftPoint) {
    struct Case {
        float overShiftPoint;
        ShiftType expected;
    };
    // Two shift points show that the windows move with the shift point and are not fixed speeds.
    // The last case takes the whole shift point away, which is an engine at 0 rpm.
    for (float shiftPoint : {4000.0f, 2750.0f}) {
        for (const Case& c : {
                 Case{0, ShiftType::PerfectShift},
                 Case{99.9f, ShiftType::PerfectShift},
                 Case{-99.9f, ShiftType::PerfectShift},
                 Case{100, ShiftType::GoodShift},
                 Case{-100, ShiftType::GoodShift},
                 Case{250, ShiftType::GoodShift},
                 Case{-250, ShiftType::GoodShift},
                 Case{250.1f, ShiftType::LateShift},
                 Case{-250.1f, ShiftType::EarlyShift},
                 Case{-shiftPoint, ShiftType::EarlyShift},
             }) {
            EXPECT_EQ(GradeShift(shiftPoint + c.overShiftPoint, shiftPoint), c.expected)
                << c.overShiftPoint << " rpm over " << shiftPoint;
        }
    }
}

TEST(ShiftGrade, OnlyMissedGradesCostSpeed) {
    EXPECT_TRUE(CostsSpeed(ShiftType::EarlyShift));
    EXPECT_TRUE(CostsSpeed(ShiftType::LateShift));
    EXPECT_FALSE(CostsSpeed(ShiftType::GoodShift));
    EXPECT_FALSE(CostsSpeed(ShiftType::PerfectShift));
}

TEST(EngineSpeed, FollowsTheWheelByFivePercentAndTheLimiterThrowsItBack) {
    // 950 from the old speed plus 45 from the wheel gives 995.
    EXPECT_FLOAT_EQ(NextEngineSpeed(1000, 100, 9), 0.95f * 1000 + 0.05f * 900);
    EXPECT_FLOAT_EQ(NextEngineSpeed(0, -100, -10), 50) << "the reverse ratio and a backwards wheel still rev";
    // 0.95 * 5200 + 0.05 * 5200 = 5200 exactly: at the cut-in point the engine stays.
    EXPECT_FLOAT_EQ(NextEngineSpeed(5200, 520, 10), 5200);
    // 4940 + 260.5 = 5200.5 is above the cut-in point, so the result is 5000 and not a value held
    // at 5200.
    EXPECT_FLOAT_EQ(NextEngineSpeed(5200, 521, 10), 5000) << "just past the cut-in point";
    EXPECT_FLOAT_EQ(NextEngineSpeed(5000, 14000, 10), 5000);
}

TEST(EngineSpeed, InNeutralFullThrottleReachesTheLimiter) {
    // Neutral samples 2 × idle × throttle against the reverse ratio: 14000 rpm demanded.
    float rpm = 0, highest = 0;
    // The speed climbs to about 5177 rpm on the ninth step. The tenth would reach about 5618, past
    // the limiter, and is thrown back to 5000, so the highest value lies between 5000 and 5200.
    for (int step = 0; step < 400; ++step) {
        rpm = NextEngineSpeed(rpm, 2 * 700 * 1.0f, -10);
        highest = std::max(highest, rpm);
    }
    EXPECT_LE(highest, kLimiterCutIn);
    EXPECT_GT(highest, 5000);
    // A third of the throttle settles short of the limiter.
    rpm = 0;
    // Each step closes 5% of the gap to 4620 rpm, so after 400 steps practically nothing of it is
    // left.
    for (int step = 0; step < 400; ++step) rpm = NextEngineSpeed(rpm, 2 * 700 * 0.33f, -10);
    EXPECT_NEAR(rpm, 14000 * 0.33f, 1);
}

TEST(EfficiencyBand, BandsOfTheTableAtTheirEdges) {
    struct Case {
        float rpm;
        int band;
    };
    // The band is the speed divided by 250, rounded down: 2249 gives 8. It is held within 0 to 21,
    // so 9000 gives 21 and not 36.
    for (const Case& c : {Case{0, 0}, Case{249.9f, 0}, Case{250, 1}, Case{1750, 7}, Case{2249, 8},
                          Case{5000, 20}, Case{5200, 20}, Case{5499, 21}, Case{9000, 21}, Case{-10, 0}}) {
        EXPECT_EQ(EfficiencyBand(c.rpm, 250, 22), c.band) << c.rpm << " rpm";
    }
    EXPECT_EQ(EfficiencyBand(3000, 0, 22), 0) << "a zero band width reads the lowest band";
    EXPECT_EQ(EfficiencyBand(3000, -250, 22), 0);
}

}  // namespace
