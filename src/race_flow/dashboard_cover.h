#pragma once
// On a page that covers the race dashboard: showing or hiding the page refreshes the gates of the
// dashboard's buttons at once, so the very next tap or key already finds them open or shut.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class HudInputGate;

class DashboardCover : public Component {
  public:
    std::vector<Ref<HudInputGate>> gates;

    DashboardCover() = default;
    DashboardCover(const DashboardCover&) = default;

    void OnEnable() override { RefreshGates(); }
    void OnDisable() override { RefreshGates(); }

  private:
    void RefreshGates();
};

}  // namespace redline
