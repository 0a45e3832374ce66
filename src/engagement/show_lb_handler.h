#pragma once
// On a button: its tap writes "--- Show Leaderboards click" and asks the hub for the leaderboard.

#include "platform/engine/component.h"

namespace redline {

class ShowLBHandler : public Component {
  public:
    void Start() override;
    void BuyClicked();

    ShowLBHandler() = default;
    ShowLBHandler(const ShowLBHandler&) = default;
};

}  // namespace redline
