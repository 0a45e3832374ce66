// The hub's end of the reward path: a rewarded video's outcome goes to the pending callback or to
// the reward dispatcher; delayed payments run on the hub so they outlive the page that asked.

#include "platform/engine/log.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"

namespace redline {

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Cleared after the call, so a callback registered from inside it is cleared as well.
        RewardVideoCallback callback = RewardSuccessEvent;
        callback(isRewarded);
        RewardSuccessEvent = nullptr;
        return;
    }
    if (CallbacksController::instance)
        CallbacksController::instance->VideoRewardCallback(isRewarded);
    else
        Log::Error("------- VideoWatchedSuccessfully: no CallbacksController to pay the video");
}

Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    co_await WaitForSeconds{waitTime};
    if (CallbacksController::instance)
        CallbacksController::instance->AddCoins(coins, TypeofDesc, RewardType::Coins);
    else
        Log::Error("------- AddCoinsWithDelay: no CallbacksController to pay " + std::to_string(coins) +
                   " coins");
}

}  // namespace redline
