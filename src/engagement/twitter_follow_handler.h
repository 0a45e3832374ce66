#pragma once
// A fixed button that opens the maker's Twitter profile through the hub's TwitterFollow, paying RewardCoins
// each time.

#include "engagement/social_button_handler.h"

namespace redline {

class TwitterFollowHandler : public SocialButtonHandler {
  public:
    TwitterFollowHandler() = default;
    TwitterFollowHandler(const TwitterFollowHandler&) = default;

  protected:
    void Act(AdManager& hub) override;
};

}  // namespace redline
