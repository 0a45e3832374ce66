/*
 * Runs the rating prompt, from choosing stars to recording the result. Open resets the page,
 * StarClick reveals one of two buttons, and RateClick or ThankYouClick stores "IsRated", tells the
 * subscribers and closes. RateSuccessCallBack is static, so buttons can subscribe without a page
 * instance.
 */
#include "engagement/rate_page.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engagement/page_motion.h"
#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/engine/game_object.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"
#include "services/service_config.h"

namespace redline {

RatePage::RateSuccessCheck RatePage::RateSuccessCallBack;

std::uint64_t RatePage::RateSuccessCheck::Subscribe(std::function<void()> listener) {
    listeners_.emplace_back(next_, std::move(listener));
    // The token is the only handle for removal, since std::function objects cannot be compared
    // with each other.
    return next_++;
}

void RatePage::RateSuccessCheck::Unsubscribe(std::uint64_t token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void RatePage::RateSuccessCheck::Raise() const {
    // A copy: a listener may unsubscribe while it is told.
    auto listeners = listeners_;
    // Because of the copy, a listener removed during this round is still called in it.
    for (const auto& [token, listener] : listeners) listener();
}

void RatePage::Awake() {
    instance = this;
    // The page hides itself once instance is set, so it can still be found and opened.
    gameObject().SetActive(false);
}

void RatePage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RatePage::Open() {
    gameObject().SetActive(true);
    for (const Ref<GameObject>& star : FillStars) SetShown(star, false);
    SetShown(RateBtn, false);
    SetShown(ThankYouBtn, false);
    if (AdManager* hub = AdManager::instance; hub && !hub->RateDesc.empty() && Desc)
        Desc->text = hub->RateDesc;
    PageMotion::SlideIn(PopUp);
}

void RatePage::Close() {
    gameObject().SetActive(false);
}

void RatePage::StarClick(int StarCount) {
    SetShown(RateBtn, false);
    SetShown(ThankYouBtn, false);
    // A lower choice leaves the stars of a higher one lit.
    const int lit = std::clamp(StarCount, 0, static_cast<int>(FillStars.size()));
    // StarClick(3) lights stars 0 to 2. Clamping keeps a count beyond the list from reading past
    // its end.
    for (int i = 0; i < lit; ++i) SetShown(FillStars[i], true);
    SetShown(StarCount >= kStoreStars ? RateBtn : ThankYouBtn, true);
}

void RatePage::ThankYouClick() {
    // A low rating counts as rated too, but opens no store page and pays no coins.
    Prefs::SetString("IsRated", "true");
    if (RateSuccessCallBack.HasListeners()) RateSuccessCallBack.Raise();
    Close();
}

void RatePage::RateClick() {
    Prefs::SetString("IsRated", "true");
    Links::Open(ServiceConfig::Get().storeLink + Application::identifier());
    if (AdManager* hub = AdManager::instance; hub && hub->RateCoins > 0)
        hub->StartCoroutine(
            hub->AddCoinsWithDelay(kRewardDelay, hub->RateCoins, AdManager::RewardDescType::Rating));
    if (RateSuccessCallBack.HasListeners()) RateSuccessCallBack.Raise();
    Close();
}

void RatePage::Describe(nlohmann::json& f) const {
    f["open"] = gameObject().activeSelf();
    int lit = 0;
    for (const Ref<GameObject>& star : FillStars) lit += star && star->activeSelf();
    f["litStars"] = lit;
    f["RateBtn"] = RateBtn && RateBtn->activeSelf();
    f["ThankYouBtn"] = ThankYouBtn && ThankYouBtn->activeSelf();
    f["Desc"] = Desc ? Desc->text : "";
    f["IsRated"] = Prefs::GetString("IsRated", "false");
}

}  // namespace redline
