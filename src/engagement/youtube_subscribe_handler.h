#pragma once
// A fixed button that opens the maker's YouTube channel through the hub's YoutubeSubscribe, paying
// RewardCoins each time.

#include "engagement/social_button_handler.h"

namespace redline {

class YoutubeSubscribeHandler : public SocialButtonHandler {
  public:
    YoutubeSubscribeHandler() = default;
    YoutubeSubscribeHandler(const YoutubeSubscribeHandler&) = default;

  protected:
    void Act(AdManager& hub) override;
};

}  // namespace redline
