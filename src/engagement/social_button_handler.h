#pragma once
// What the five fixed social buttons share: at start the button on the same object gets BuyClicked
// as its tap, which writes a line and calls the hub's operation for its network with RewardCoins.
// They read no key, so every tap acts and pays again.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"

namespace redline {

class AdManager;

class SocialButtonHandler : public Component {
  public:
    int RewardCoins = 0;  // coins the action pays

    void Start() override;
    void Describe(nlohmann::json& fields) const override;
    void BuyClicked();

  protected:
    SocialButtonHandler() = default;
    SocialButtonHandler(const SocialButtonHandler&) = default;
    virtual void Act(AdManager& hub) = 0;
};

}  // namespace redline
