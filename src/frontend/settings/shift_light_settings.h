#pragma once
// The shift light's two settings on the settings page: how early its "now" lamp lights (a step of
// 25 ms a tap, for players, keyboards and screens that are slower or quicker to turn a cue into a
// press) and whether a beep sounds with it. Both go to the profile at once.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class Text;

class ShiftLightSettings : public Component {
  public:
    // ---- set up in the scene ----
    Ref<Text> LeadText;  // "200 ms"
    Ref<Text> BeepText;  // "SHIFT BEEP: OFF"

    ShiftLightSettings() = default;
    ShiftLightSettings(const ShiftLightSettings&) = default;

    void Start() override { Show(); }
    void Describe(nlohmann::json& fields) const override;

    // Buttons "ChangeLead(-1)", "ChangeLead(1)" and "ToggleShiftBeep()".
    void ChangeLead(int steps);
    void ToggleShiftBeep();

  private:
    void Show();
};

}  // namespace redline
