/*
 * Changes the shift light's lead time and beep through ShiftLightPrefs and redraws both labels
 * after each tap.
 */
#include "frontend/settings/shift_light_settings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/text.h"
#include "race_flow/shift_light_prefs.h"

namespace redline {

void ShiftLightSettings::ChangeLead(int steps) {
    // `steps` counts taps, not milliseconds: with 25 ms a step, -1 at 200 ms asks for 175.
    ShiftLightPrefs::SetLeadMs(ShiftLightPrefs::LeadMs() + steps * ShiftLightPrefs::kLeadStepMs);
    Show();
}

void ShiftLightSettings::ToggleShiftBeep() {
    ShiftLightPrefs::SetBeep(!ShiftLightPrefs::Beep());
    Show();
}

void ShiftLightSettings::Show() {
    // Read back from the preferences, so the label shows the value they now report, not the one
    // asked for.
    if (LeadText) LeadText->text = std::to_string(ShiftLightPrefs::LeadMs()) + " ms";
    if (BeepText) BeepText->text = ShiftLightPrefs::Beep() ? "SHIFT BEEP: ON" : "SHIFT BEEP: OFF";
}

void ShiftLightSettings::Describe(nlohmann::json& f) const {
    f["leadMs"] = ShiftLightPrefs::LeadMs();
    f["beep"] = ShiftLightPrefs::Beep();
}

}  // namespace redline
