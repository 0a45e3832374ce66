/*
 * Passes RewardCoins to the hub's TwitterFollow when the base class handles a tap.
 */
#include "engagement/twitter_follow_handler.h"

#include "services/ad_manager.h"

namespace redline {

void TwitterFollowHandler::Act(AdManager& hub) {
    hub.TwitterFollow(RewardCoins);
}

}  // namespace redline
