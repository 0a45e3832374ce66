/*
 * Refreshes each gate in its list, skipping references that test as empty.
 */
#include "race_flow/dashboard_cover.h"

#include "race_flow/hud_input_gate.h"

namespace redline {

void DashboardCover::RefreshGates() {
    for (const Ref<HudInputGate>& gate : gates)
        if (gate) gate->Refresh();
}

}  // namespace redline
