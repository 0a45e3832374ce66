/*
 * Flips the ghost switch kept by GhostRider and rewrites the label from it, holding no copy of its
 * own that could fall out of step.
 */
#include "frontend/settings/ghost_setting.h"

#include <nlohmann/json.hpp>

#include "platform/ui/text.h"
#include "race_flow/ghost_rider.h"

namespace redline {

void GhostSetting::ToggleGhost() {
    GhostRider::SetEnabled(!GhostRider::Enabled());
    Show();
}

void GhostSetting::Show() {
    if (Label) Label->text = GhostRider::Enabled() ? "GHOST: ON" : "GHOST: OFF";
}

void GhostSetting::Describe(nlohmann::json& fields) const {
    fields["ghost"] = GhostRider::Enabled();
}

}  // namespace redline
