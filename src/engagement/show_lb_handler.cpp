/*
 * Binds the tap of the button beside it to BuyClicked, which logs and then calls the hub; if the
 * object has no button, nothing is bound.
 */
#include "engagement/show_lb_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace redline {

void ShowLBHandler::Start() {
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener(*this, &ShowLBHandler::BuyClicked);
}

void ShowLBHandler::BuyClicked() {
    Log::Debug("--- Show Leaderboards click");
    if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}

}  // namespace redline
