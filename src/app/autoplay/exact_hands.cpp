#include "app/autoplay/exact_hands.h"

#include <algorithm>
#include <cmath>

#include "app/driver.h"
#include "platform/engine/time.h"
#include "race/bike_control.h"
#include "race/drivetrain_rules.h"
#include "race_flow/game_manager.h"

namespace redline {
namespace {

constexpr float kRevShare = 0.03f;  // the race controller moves the throttle this share of the way per frame
constexpr int kMaxPopUpsAFrame = 4;

}  // namespace

void ExactHands::BeforeLaunch(const GameManager& race, const BikeControl& bike) {
    for (int i = 0; i < kMaxPopUpsAFrame; ++i) {
        auto closer = PopUpCloser(race);
        if (!closer || !driver_.Tap(*closer)["ok"].get<bool>()) break;
    }
    Rev(race, bike);
    lastRPM_ = bike.motorRPM;
}

std::optional<ShiftType> ExactHands::AfterLaunch(const GameManager& race, const BikeControl& bike) {
    std::optional<ShiftType> grade = Shift(race, bike);
    if (useNitro_) UseNitro(bike);
    lastRPM_ = bike.motorRPM;
    return grade;
}

void ExactHands::Rev(const GameManager& race, const BikeControl& bike) {
    // A player revs once the last numeral is up: 3 s settle the engine at the aim.
    if (!LastNumeralUp(race)) return;
    // In neutral the engine settles at 2 × idle × |reverse ratio| × throttle: hold the accelerator
    // while the throttle is below the share that gives the aim.
    const BikeSetting& s = bike.bikeSetting;
    float neutralSpan = 2 * s.idleRPM * std::abs(s.gears.empty() ? 10.0f : s.gears[0]);
    float wanted = (drivetrain::kStartReferenceRPM + aim_.startOffset) / neutralSpan;
    // Hold or release, whichever leaves the throttle nearer the aim after this frame's step.
    float a = bike.accelFwd;
    bool hold = std::abs(a + kRevShare * (1 - a) - wanted) < std::abs(a - kRevShare * a - wanted);
    if (hold != accelHeld_) {
        auto answer =
            hold ? driver_.Press(race_controls::kAccelerator) : driver_.Release(race_controls::kAccelerator);
        if (answer["ok"].get<bool>()) accelHeld_ = hold;
    }
}

std::optional<ShiftType> ExactHands::Shift(const GameManager& race, const BikeControl& bike) {
    const int topGear = static_cast<int>(bike.bikeSetting.gears.size()) - 1;
    if (bike.currentGear < 1 || bike.currentGear >= topGear) return std::nullopt;
    const float rpm = bike.motorRPM;
    const float shiftPoint = bike.bikeSetting.shiftUpRPM;
    if (!HelpWaits(race)) {
        if (Time::timeSinceLevelLoad() < bike.shiftDelay) return std::nullopt;
        // Tap on the frame whose engine speed lies nearest the aim; an engine that has stopped
        // climbing short of the aim is shifted where it is.
        float rise = rpm - lastRPM_;
        float aim = shiftPoint + aim_.shiftOffset;
        bool nearest = rpm >= aim - std::max(rise, 0.0f) / 2;
        bool stalled = rise <= 0 && rpm > shiftPoint - 300 && lastRPM_ > 0;
        if (!nearest && !stalled) return std::nullopt;
    }
    ShiftType grade = drivetrain::GradeShift(rpm, shiftPoint);
    if (!driver_.Tap(race_controls::kShift)["ok"].get<bool>()) return std::nullopt;
    return grade;
}

void ExactHands::UseNitro(const BikeControl& bike) {
    if (!nitroHeld_ && bike.shifmotor && bike.currentGear >= race_controls::kNitroFromGear) {
        nitroHeld_ = driver_.Press(race_controls::kNitro)["ok"].get<bool>();
    } else if (nitroHeld_ && bike.powerShift <= 0) {
        driver_.Release(race_controls::kNitro);
        nitroHeld_ = false;
    }
}

}  // namespace redline
