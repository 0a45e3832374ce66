#pragma once
// A fixed button that opens the maker's Facebook page through the hub's FBLike, paying RewardCoins each time.

#include "engagement/social_button_handler.h"

namespace redline {

class FBLikeHandler : public SocialButtonHandler {
  public:
    FBLikeHandler() = default;
    FBLikeHandler(const FBLikeHandler&) = default;

  protected:
    void Act(AdManager& hub) override;
};

}  // namespace redline
