/*
 * Shows and hides the share prompt and turns a tap on share into a hub call, a stored flag and a
 * delayed reward. Open puts the hub's text in place before the two tweens start, and ShareClick
 * ends in Close.
 */
#include "engagement/share_page.h"

#include <nlohmann/json.hpp>

#include "engagement/page_motion.h"
#include "platform/engine/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace redline {

void SharePage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void SharePage::OnDestroy() {
    // Another page may have taken the slot in its own Awake; only the current holder empties it.
    if (instance == this) instance = nullptr;
}

void SharePage::Open() {
    gameObject().SetActive(true);
    if (AdManager* hub = AdManager::instance; hub && !hub->ShareDesc.empty() && Desc)
        Desc->text = hub->ShareDesc;
    PageMotion::SlideIn(PopUp);
    PageMotion::GrowIn(CloseBtn, kCloseGrowSeconds, kCloseDelay);
}

void SharePage::Close() {
    gameObject().SetActive(false);
}

void SharePage::ShareClick() {
    Prefs::SetString("IsFBShared", "true");
    if (AdManager* hub = AdManager::instance) {
        hub->FacebookShare(0);
        // The payment coroutine runs on the hub, not on this page, whose object Close deactivates
        // right after. With ShareCoins at 0 or below none is started.
        if (hub->ShareCoins > 0)
            hub->StartCoroutine(
                hub->AddCoinsWithDelay(kRewardDelay, hub->ShareCoins, AdManager::RewardDescType::Sharing));
    }
    Close();
}

void SharePage::Describe(nlohmann::json& f) const {
    f["open"] = gameObject().activeSelf();
    f["Desc"] = Desc ? Desc->text : "";
    f["CloseBtnScale"] = CloseBtn ? CloseBtn->transform().localScale().x : 0.0f;
    f["IsFBShared"] = Prefs::GetString("IsFBShared", "false");
}

}  // namespace redline
