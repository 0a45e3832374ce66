/*
 * Pays coins into the saved balance and shows the player what was paid. A rewarded video without
 * its own callback enters through VideoRewardCallback, which takes the kind and amount the hub
 * stored when the video was asked for and passes coins to AddCoins. Other payers call AddCoins
 * directly. The balance is written before the pop-up is tried, so a scene without one still pays.
 * Callers find the object through `instance`, which is null before Awake and after the current
 * object is destroyed.
 */
#include "services/callbacks_controller.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "services/coins_added_pop_up.h"

namespace redline {

void CallbacksController::Awake() {
    instance = this;
}

void CallbacksController::OnDestroy() {
    // If a newer controller has already taken over `instance`, destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    AdManager* hub = AdManager::instance;
    if (!hub) return;
    switch (hub->VideoRewardType) {
        case AdManager::RewardType::Coins:
            Log::Debug("------ Give coins as reward");
            AddCoins(hub->VideoRewardCoins, AdManager::RewardDescType::WatchVideo,
                     AdManager::RewardType::Coins);
            break;
        case AdManager::RewardType::DoubleCoins:
            Log::Debug("----- Give Double coins as reward");
            break;
        case AdManager::RewardType::Resume:
            Log::Debug("----- Resume Game play");
            break;
        default:
            break;
    }
}

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
    // One read and one write of the balance, kept within what the profile's integers hold.
    const long long total = static_cast<long long>(Prefs::GetInt("TotalMoney", 0)) + coins;
    // With a balance of 2,147,483,600, adding 100 gives 2,147,483,700 in the wide sum, and
    // 2,147,483,647 is stored. The lower limit is INT_MIN, not zero.
    Prefs::SetInt("TotalMoney", static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
    // Counts the amount asked for, which differs from the change in the balance when the clamp
    // cuts it.
    paid_ += coins;
    Log::Debug("------- AddCoins " + std::to_string(coins));
    // WatchVideoAgain is paid from the pop-up's own offer, which closes the page afterwards, so
    // opening it here would be undone.
    if (rewardType == AdManager::RewardType::WelcomeGift ||
        rewardType == AdManager::RewardType::WatchVideoAgain)
        return;
    if (CoinsAddedPopUp::instance)
        CoinsAddedPopUp::instance->Open(coins, rewardDescType);
    else
        Log::Error("------- AddCoins: no CoinsAddedPopUp in this scene to show " + std::to_string(coins) +
                   " coins");
}

void CallbacksController::Describe(nlohmann::json& f) const {
    f["instance"] = instance == this;
    f["coinsPaid"] = paid_;
}

}  // namespace redline
