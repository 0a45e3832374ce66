// The bike's face to the automation driver.

#include "race/bike_control.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace redline {

std::string BikeControl::describeLabel() const {
    return isAIBike ? "opponent" : "player";
}

// Copies the fields as they stand and computes nothing, so values set by the physics step are
// those of the last step run.
void BikeControl::Describe(nlohmann::json& fields) const {
    fields["isAIBike"] = isAIBike;
    fields["speed"] = speed;
    fields["motorRPM"] = motorRPM;
    fields["wantedRPM"] = wantedRPM;
    fields["currentGear"] = currentGear;
    fields["NeutralGear"] = NeutralGear;
    // Not a fixed setting: ShiftUp replaces it with the new gear's entry when that is not zero.
    fields["shiftUpRPM"] = bikeSetting.shiftUpRPM;
    // A moment in level time, not a remaining wait: an upshift accepted at 12.0 s stores 12.5.
    fields["shiftDelay"] = shiftDelay;
    fields["accel"] = accel;
    fields["accelFwd"] = accelFwd;
    fields["brake"] = brake;
    fields["shift"] = shift;
    fields["shifmotor"] = shifmotor;
    fields["shifting"] = shifting;
    fields["powerShift"] = powerShift;
    fields["curTorque"] = curTorque;
    fields["bikePower"] = bikeSetting.bikePower;
    fields["slip"] = slip;
    fields["grounded"] = grounded;
    fields["Wheelie"] = Wheelie;
    fields["Pitch"] = Pitch;
    fields["MyXPos"] = MyXPos;
    fields["z"] = transform().position().z;
}

}  // namespace redline
