/*
 * Shows the gift prompt, pays a claim through CallbacksController and hands control back to the
 * hub. claimBtnClick pays, disables its button and then calls Close, so both ways out reach
 * LoadFirstScene.
 */
#include "engagement/welcome_gift_page.h"

#include <nlohmann/json.hpp>

#include "engagement/page_motion.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"

namespace redline {

void WelcomeGiftPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void WelcomeGiftPage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WelcomeGiftPage::Open() {
    Log::Debug("------- WelcomeGiftPage Open");
    gameObject().SetActive(true);
    PageMotion::SlideIn(PopUp);
}

void WelcomeGiftPage::Close() {
    gameObject().SetActive(false);
    if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

void WelcomeGiftPage::claimBtnClick() {
    AdManager* hub = AdManager::instance;
    // The hub holds the amount and the callbacks controller pays it. If either is absent nothing
    // is paid, yet the page still closes and the first-scene step still runs.
    if (hub && CallbacksController::instance)
        CallbacksController::instance->AddCoins(hub->WelcomeGiftReward,
                                                AdManager::RewardDescType::WelcomeGift,
                                                AdManager::RewardType::WelcomeGift);
    // No method of this page makes the button interactable again, so it stays off after a claim.
    if (GameObject* claim = ClaimBtn.get())
        if (auto* button = claim->GetComponent<Button>()) button->interactable = false;
    Close();
}

void WelcomeGiftPage::Describe(nlohmann::json& f) const {
    f["open"] = gameObject().activeSelf();
    auto* button = ClaimBtn ? ClaimBtn->GetComponent<Button>() : nullptr;
    // Also false when ClaimBtn is unset or has no Button.
    f["ClaimBtn"] = button && button->interactable;
}

}  // namespace redline
