/*
 * Binds the tap at start and turns it into a call of Act, which each derived class fills with its
 * own hub operation.
 */
#include "engagement/social_button_handler.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace redline {

void SocialButtonHandler::Start() {
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener(*this, &SocialButtonHandler::BuyClicked);
}

void SocialButtonHandler::BuyClicked() {
    Log::Debug("------- " + typeName() + " BuyClicked RewardCoins=" + std::to_string(RewardCoins));
    // Act takes the hub by reference, so derived classes need no null test; without a hub the tap
    // is only logged.
    if (AdManager::instance) Act(*AdManager::instance);
}

void SocialButtonHandler::Describe(nlohmann::json& f) const {
    f["RewardCoins"] = RewardCoins;
}

}  // namespace redline
