#pragma once
// A fixed button that opens the maker's Instagram profile through the hub's InstagramFollow, paying
// RewardCoins each time.

#include "engagement/social_button_handler.h"

namespace redline {

class InstagramFollowHandler : public SocialButtonHandler {
  public:
    InstagramFollowHandler() = default;
    InstagramFollowHandler(const InstagramFollowHandler&) = default;

  protected:
    void Act(AdManager& hub) override;
};

}  // namespace redline
