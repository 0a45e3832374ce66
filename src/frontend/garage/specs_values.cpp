/*
 * Copies the panel's strings into whichever labels are set, once at start, so later changes to the
 * strings do not reach the labels.
 */
#include "frontend/garage/specs_values.h"

#include <nlohmann/json.hpp>

#include "platform/ui/text.h"

namespace redline {

void SpecsValues::Start() {
    if (CarNameText) CarNameText->text = CarName;
    if (PowerText) PowerText->text = Power;
    // The unit exists only on the label: "3.4" is shown as "3.4 sec", while Describe reports
    // "3.4".
    if (AccelText) AccelText->text = Accel + " sec";
    if (SpeedText) SpeedText->text = Speed;
    if (GripText) GripText->text = grip;
}

void SpecsValues::Describe(nlohmann::json& f) const {
    f["CarName"] = CarName;
    f["Power"] = Power;
    f["Accel"] = Accel;
    f["Speed"] = Speed;
    f["grip"] = grip;
}

}  // namespace redline
