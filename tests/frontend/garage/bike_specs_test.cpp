/*
 * Feeds tuning values through BikeSpecSheet::Measure and checks the figures that come out, then
 * the text Format makes of them. The fixture holds editable copies of the default setting, wheel
 * and body, so a test changes one field, measures again and compares with a known bound or a base
 * taken earlier. A changed field is put back before the next comparison, so that each difference
 * has one cause.
 */
#include "frontend/garage/bike_specs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "race/bike_control.h"

namespace redline {
namespace {

class BikeSpecsTest : public ::testing::Test {
  protected:
    // Must stay the first member: setting and wheel are initialised from it, and members are
    // initialised in the order of declaration.
    const BikeControl probe{};  // the record defaults and the drivetrain's torque table
    BikeSetting setting = probe.bikeSetting;
    WheelSetting wheel = probe.bikeWheels.setting;
    BikeSpecSheet::Body body{.massKg = 220, .drag = 0.02f};

    BikeFigures Measure() const {
        return BikeSpecSheet::Measure(setting, wheel, body, probe.efficiencyTable, probe.efficiencyTableStep);
    }
};

TEST_F(BikeSpecsTest, SampleTuningGivesFiguresOfADragBike) {
    setting.automaticGear = false;
    setting.ShiftUPRPM_G = {0, 3800, 3900, 4000, 4100, 4200};
    BikeFigures f = Measure();
    // Torque × efficiency × engine speed peaks at the top of the 0.95 band above full efficiency.
    EXPECT_GE(f.peakPowerRpm, 2250);
    EXPECT_LT(f.peakPowerRpm, 2500);
    EXPECT_GT(f.zeroTo100, 1);
    EXPECT_LT(f.zeroTo100, 15);
    EXPECT_GT(f.topSpeed, 100);
    EXPECT_LE(f.topSpeed, setting.LimitForwardSpeed + 5);
    EXPECT_FLOAT_EQ(f.grip, 1);

    BikeSpecs s = BikeSpecSheet::Format("FALCON", f, 1);
    EXPECT_EQ(s.CarName, "FALCON");
    EXPECT_EQ(s.Accel, fmt::format("{:.1f}", f.zeroTo100));
    EXPECT_EQ(s.Power, fmt::format("{:.0f} hp", f.peakPowerHp));
    EXPECT_EQ(s.Speed, fmt::format("{:.0f} km/h", f.topSpeed));
    EXPECT_EQ(s.grip, "100%");
    // The last argument of Format is the grip that counts as 100%, so a grip of 1 against 1.25
    // gives 1 / 1.25 = 80%.
    EXPECT_EQ(BikeSpecSheet::Format("FALCON", f, 1.25f).grip, "80%");  // the garage's best grips more
}

TEST_F(BikeSpecsTest, EachTuningFieldMovesItsFigureTheRightWay) {
    const BikeFigures base = Measure();

    setting.bikePower *= 2;
    BikeFigures stronger = Measure();
    EXPECT_NEAR(stronger.peakPowerHp, 2 * base.peakPowerHp, 0.01f * base.peakPowerHp);
    EXPECT_LT(stronger.zeroTo100, base.zeroTo100);
    setting = probe.bikeSetting;

    body.massKg *= 2;
    EXPECT_GT(Measure().zeroTo100, base.zeroTo100);
    body.massKg /= 2;

    body.drag = 0.5f;
    EXPECT_LT(Measure().topSpeed, base.topSpeed);
    body.drag = 0.02f;

    setting.stiffness = 0.85f;
    EXPECT_FLOAT_EQ(Measure().grip, 0.85f);
}

TEST_F(BikeSpecsTest, ABikeLimitedBelowTheTargetHasNoAccelerationFigure) {
    setting.LimitForwardSpeed = 90;
    BikeFigures f = Measure();
    // Zero stands for "100 km/h not reached", not for an instant start; Format turns it into a
    // dash.
    EXPECT_EQ(f.zeroTo100, 0);
    EXPECT_LT(f.topSpeed, 92);
    EXPECT_EQ(BikeSpecSheet::Format("", f, 1).Accel, "-");
}

TEST_F(BikeSpecsTest, UnusableTuningGivesEmptyFiguresInsteadOfDividingByZero) {
    wheel.Radius = 0;
    EXPECT_EQ(Measure().topSpeed, 0);
    // The wheel is restored so that the next empty figure can come only from the gears.
    wheel = probe.bikeWheels.setting;
    setting.gears = {-10};
    EXPECT_EQ(Measure().zeroTo100, 0);
}

}  // namespace
}  // namespace redline
