/*
 * Builds one row from left to right: minus, the lead, plus and the beep switch. All of them work
 * one settings component on the row object, which gets the two texts that start empty.
 */
#include "scenes/menu/shift_light_controls.h"

#include "frontend/settings/shift_light_settings.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

using namespace MenuWidgets;

void BuildShiftLightControls(Transform& page, Vector2 position) {
    GameObject& row = Node(page, "ShiftLightSettings", position, {620, 110});
    Transform& r = row.transform();
    auto& settings = row.AddComponent<ShiftLightSettings>();
    Label(r, "Caption", "SHIFT LIGHT: \"SHIFT\" LIGHTS THIS EARLY", {0, 38}, {620, 30}, 20, kDimText);
    // ChangeLead takes a step, so a small function fixes it for each button; the beep toggle takes
    // none and is bound directly.
    TextButton(r, "ChangeLead(-1)", "-", {-270, -15}, {70, 64}, kButton, 40)
        .onClick.AddListener(settings, [](ShiftLightSettings& s) { s.ChangeLead(-1); });
    settings.LeadText =
        Label(r, "LeadText", "", {-160, -15}, {140, 64}, 28, kText, TextAnchor::MiddleCenter, true);
    TextButton(r, "ChangeLead(1)", "+", {-50, -15}, {70, 64}, kButton, 40)
        .onClick.AddListener(settings, [](ShiftLightSettings& s) { s.ChangeLead(1); });
    Button& beep = TextButton(r, "ToggleShiftBeep()", "", {170, -15}, {280, 64}, kButton, 24);
    beep.onClick.AddListener(settings, &ShiftLightSettings::ToggleShiftBeep);
    // Relies on the button's own child being named "Label" and carrying a Text.
    settings.BeepText = beep.transform().Find("Label")->gameObject().GetComponent<Text>();
}

}  // namespace redline
