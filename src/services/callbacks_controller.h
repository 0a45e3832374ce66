#pragma once
// The reward dispatcher: every coin reward of the game ends here. It pays a rewarded video that
// was asked for without a callback, adds coins to the profile and opens the coins-added pop-up
// when the reward kind calls for it.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "services/ad_manager.h"

namespace redline {

class CallbacksController : public Component {
  public:
    inline static CallbacksController* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // Pays the hub's VideoRewardCoins by its VideoRewardType when the video earned its reward.
    void VideoRewardCallback(bool isRewarded);
    // Adds `coins` to "TotalMoney"; the pop-up follows unless the kind is WelcomeGift or
    // WatchVideoAgain.
    void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);

    CallbacksController() = default;
    CallbacksController(const CallbacksController&) = default;

  private:
    int paid_ = 0;  // coins paid in this run, for the snapshot
};

}  // namespace redline
