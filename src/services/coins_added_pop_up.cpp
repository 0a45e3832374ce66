/*
 * Drives the coins-added page from hidden to open and back. Awake publishes the instance and hides
 * the object, so CallbacksController can reach the page while it is inactive; Open then fills the
 * texts and starts the two animations. The offer of another video goes to the hub with a callback,
 * which pays through CallbacksController and closes the page. Missing texts, panel or button are
 * skipped one by one.
 */
#include "services/coins_added_pop_up.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "services/callbacks_controller.h"

namespace redline {

const char* CoinsAddedPopUp::Headline(AdManager::RewardDescType type) {
    switch (type) {
        case AdManager::RewardDescType::WatchVideo:
            return "Thank you for Watching!";
        case AdManager::RewardDescType::Sharing:
            return "Thank you for Sharing!";
        case AdManager::RewardDescType::Rating:
            return "Thank you for Rating!";
        // An empty headline clears the text of an earlier opening, whereas the null below leaves
        // it standing.
        case AdManager::RewardDescType::Notification:
        case AdManager::RewardDescType::Other:
            return "";
        default:
            return nullptr;
    }
}

void CoinsAddedPopUp::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void CoinsAddedPopUp::OnDestroy() {
    // Leaves `instance` alone when another pop-up has replaced this one.
    if (instance == this) instance = nullptr;
}

void CoinsAddedPopUp::Open(int Coins, AdManager::RewardDescType rewardType) {
    gameObject().SetActive(true);
    if (const char* headline = Headline(rewardType); headline && Desc) Desc->text = headline;
    if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
    if (GameObject* panel = PopUp.get()) {
        // The tween moves only local y, from 1000 to 0 in 0.4 s, so x and z are set here.
        panel->transform().SetLocalPosition(Vector3::zero());
        Tween::MoveLocalY(*panel, 0, kSlideSeconds).SetFrom(kSlideFrom).SetEase(Ease::Spring);
    }
    if (GameObject* close = CloseBtn.get()) {
        // A second Open within 3 s finds the earlier grow waiting or running (2.5 s delay plus 0.5
        // s). Cancelling it keeps two tweens from driving the same scale.
        Tween::Cancel(*close);
        close->transform().SetLocalScale(Vector3::one());
        Tween::Scale(*close, Vector3::one(), kCloseGrowSeconds)
            .SetFrom(Vector3{0, 0, 1})
            .SetDelay(kCloseDelay)
            .SetEase(Ease::Spring);
    }
}

void CoinsAddedPopUp::Close() {
    gameObject().SetActive(false);
}

void CoinsAddedPopUp::WatchVideoClick() {
    AdManager* hub = AdManager::instance;
    if (!hub) return;
    // The callback may run after the page is gone, so it holds a Ref and checks it before closing;
    // the coins are paid either way. The hub is looked up again for the same reason.
    hub->ShowRewardVideoWithCallback([popUp = Ref<CoinsAddedPopUp>(this)](bool rewarded) {
        AdManager* hub = AdManager::instance;
        if (!rewarded || !hub) return;
        // Read when the video ends, so a value changed since the click is the one paid.
        const int coins = hub->RewardToWatchAnotherVideo;
        if (CallbacksController::instance)
            CallbacksController::instance->AddCoins(coins, AdManager::RewardDescType::WatchVideo,
                                                    AdManager::RewardType::WatchVideoAgain);
        hub->ShowToast(std::to_string(coins) + " coins added successfully");
        if (CoinsAddedPopUp* page = popUp.get()) page->Close();
        hub->ShowToast(std::to_string(coins) + " Coins added successfully");
    });
}

void CoinsAddedPopUp::Describe(nlohmann::json& f) const {
    f["open"] = gameObject().activeSelf();
    f["Desc"] = Desc ? Desc->text : "";
    f["RewardDesc"] = RewardDesc ? RewardDesc->text : "";
}

}  // namespace redline
