/*
 * Ties a rate button to the player's rating state. Start sets it from the stored "IsRated", a
 * click asks AdManager for the prompt, and while enabled the component listens to RatePage to grey
 * the button on success.
 */
#include "engagement/rate_btn_handler.h"

#include <nlohmann/json.hpp>

#include "engagement/rate_page.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace redline {

void RateBtnHandler::SetInteractable(bool on) {
    if (auto* button = gameObject().GetComponent<Button>()) button->interactable = on;
}

void RateBtnHandler::Start() {
    if (Prefs::GetString("IsRated", "false") == "true") {
        SetInteractable(false);
        // Once rated, no click listener is attached at all.
        return;
    }
    SetInteractable(true);
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener(*this, &RateBtnHandler::RateClicked);
}

void RateBtnHandler::OnEnable() {
    subscription_ = RatePage::RateSuccessCallBack.Subscribe([self = Ref<RateBtnHandler>(this)] {
        // The Ref keeps a late call from reaching a destroyed handler.
        if (RateBtnHandler* h = self.get()) h->SuccessCallBack();
    });
}

void RateBtnHandler::OnDisable() {
    // Each OnEnable subscribes anew, so without this a page shown twice would be told twice.
    RatePage::RateSuccessCallBack.Unsubscribe(subscription_);
    subscription_ = 0;
}

void RateBtnHandler::RateClicked() {
    if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
    Log::Debug("------- RateBtnHandler SuccessCallBack: rated");
    SetInteractable(false);
}

void RateBtnHandler::FailCallBack() {
    Log::Debug("------- RateBtnHandler FailCallBack: not rated");
    SetInteractable(true);
}

void RateBtnHandler::Describe(nlohmann::json& f) const {
    auto* button = gameObject().GetComponent<Button>();
    f["interactable"] = button && button->interactable;
}

}  // namespace redline
