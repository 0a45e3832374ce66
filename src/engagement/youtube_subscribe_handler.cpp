/*
 * Passes RewardCoins to the hub's YoutubeSubscribe when the base class handles a tap.
 */
#include "engagement/youtube_subscribe_handler.h"

#include "services/ad_manager.h"

namespace redline {

void YoutubeSubscribeHandler::Act(AdManager& hub) {
    hub.YoutubeSubscribe(RewardCoins);
}

}  // namespace redline
