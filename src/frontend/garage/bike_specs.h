#pragma once
// The garage's stats strings of a bike, derived from its tuning rather than written by
// hand, so the panel always tells the truth about the bike it shows.
//
// Power is the engine's peak of torque × efficiency × engine speed. Acceleration and top speed come
// from a straight-line run of the bike's own drivetrain rules (engine speed following the rear
// wheel, the torque bands, the torque build-up, the 0.5 s shift delay and a shift exactly at every
// shift point) on a point mass: the body plus the rotating wheels. Tyre slip is left out, so the
// figures are what the drivetrain allows, the same for every bike.

#include <span>
#include <string>

#include "race/bike_records.h"

namespace redline {

struct BikeFigures {
    float peakPowerHp = 0;   // hp
    float peakPowerRpm = 0;  // rpm
    float zeroTo100 = 0;     // s to display speed 100; 0 when the bike never gets there
    float topSpeed = 0;      // display units (the speed the race dashboard shows)
    float grip = 0;          // tyre friction stiffness
};

struct BikeSpecs {
    std::string CarName;
    std::string Power;
    std::string Accel;  // seconds, without the unit: the panel adds " sec"
    std::string Speed;
    std::string grip;
};

class BikeSpecSheet {
  public:
    BikeSpecSheet() = delete;

    // Display speed the acceleration figure runs up to.
    static constexpr float kAccelTarget = 100;
    // Longest run the figures look at (s).
    static constexpr float kRunSeconds = 40;

    struct Body {
        float massKg = 200;
        float drag = 0;  // 1/s: linear velocity damping of the body
    };

    [[nodiscard]] static BikeFigures Measure(const BikeSetting& setting, const WheelSetting& wheel, Body body,
                                             std::span<const float> efficiencyTable, float efficiencyStep);
    // Grip shows as a share of `bestGrip`, the stiffest tyres of the garage.
    [[nodiscard]] static BikeSpecs Format(std::string name, const BikeFigures& figures, float bestGrip);
};

}  // namespace redline
