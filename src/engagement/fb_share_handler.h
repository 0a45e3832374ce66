#pragma once
// A fixed button that shares the game's link through the hub's FacebookShare, paying RewardCoins each time.

#include "engagement/social_button_handler.h"

namespace redline {

class FBShareHandler : public SocialButtonHandler {
  public:
    FBShareHandler() = default;
    FBShareHandler(const FBShareHandler&) = default;

  protected:
    void Act(AdManager& hub) override;
};

}  // namespace redline
