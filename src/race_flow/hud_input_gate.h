#pragma once
// Turns a group of dashboard buttons off while any of the listed panels is shown. A tap there lands
// on the panel, which covers the screen, so a key bound to one of the buttons must not reach it
// either: without the gate, P could pause (and resume time) behind the pre-race offer. The panels
// carry a DashboardCover, which refreshes the gate the moment they are shown or hidden.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class CanvasGroup;
class GameObject;

class HudInputGate : public Component {
  public:
    Ref<CanvasGroup> group;                       // the buttons it gates
    std::vector<Ref<GameObject>> coveringPanels;  // any of them shown closes the gate

    HudInputGate() = default;
    HudInputGate(const HudInputGate&) = default;

    void Start() override;
    void Refresh();

    [[nodiscard]] bool covered() const;
};

}  // namespace redline
