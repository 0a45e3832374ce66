/*
 * Passes this button's RewardCoins to the hub's FBLike.
 */
#include "engagement/fb_like_handler.h"

#include "services/ad_manager.h"

namespace redline {

void FBLikeHandler::Act(AdManager& hub) {
    hub.FBLike(RewardCoins);
}

}  // namespace redline
