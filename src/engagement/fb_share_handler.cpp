/*
 * Passes this button's RewardCoins to the hub's FacebookShare.
 */
#include "engagement/fb_share_handler.h"

#include "services/ad_manager.h"

namespace redline {

void FBShareHandler::Act(AdManager& hub) {
    hub.FacebookShare(RewardCoins);
}

}  // namespace redline
