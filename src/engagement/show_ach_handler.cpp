/*
 * Hooks BuyClicked to the button on the same object at start and passes each tap to the hub;
 * without a hub a tap only writes its log line.
 */
#include "engagement/show_ach_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace redline {

void ShowAchHandler::Start() {
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener(*this, &ShowAchHandler::BuyClicked);
}

void ShowAchHandler::BuyClicked() {
    Log::Debug("--- Show Achievements click");
    if (AdManager::instance) AdManager::instance->ShowAchievements();
}

}  // namespace redline
