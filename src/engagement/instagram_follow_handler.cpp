/*
 * Passes this button's RewardCoins to the hub's InstagramFollow.
 */
#include "engagement/instagram_follow_handler.h"

#include "services/ad_manager.h"

namespace redline {

void InstagramFollowHandler::Act(AdManager& hub) {
    hub.InstagramFollow(RewardCoins);
}

}  // namespace redline
