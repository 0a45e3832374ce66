#pragma once
// On a button: its tap writes "--- Show Achievements click" and asks the hub for the achievements.

#include "platform/engine/component.h"

namespace redline {

class ShowAchHandler : public Component {
  public:
    void Start() override;
    void BuyClicked();

    ShowAchHandler() = default;
    ShowAchHandler(const ShowAchHandler&) = default;
};

}  // namespace redline
