/*
 * Makes the button group interactable only while no covering panel is active in the hierarchy,
 * checked at start and on each Refresh.
 */
#include "race_flow/hud_input_gate.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

namespace redline {

void HudInputGate::Start() {
    Refresh();
}

void HudInputGate::Refresh() {
    if (group) group->interactable = !covered();
}

bool HudInputGate::covered() const {
    for (const Ref<GameObject>& panel : coveringPanels)
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

}  // namespace redline
