/*
 * Runs the menu advert from a delayed opening to a tap or a close. Open only schedules showMenuAd,
 * which activates the page and starts the fade and the button's growth. The picture comes from the
 * hub through SetMenuAdTexture, called in Awake and again by the router, so either may come first.
 */
#include "engagement/menu_ad_page.h"

#include <nlohmann/json.hpp>

#include "engagement/page_motion.h"
#include "platform/device/links.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/net/picture.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "services/ad_manager.h"

namespace redline {

void MenuAdPage::Awake() {
    instance = this;
    SetMenuAdTexture();
    gameObject().SetActive(false);
}

void MenuAdPage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuAdPage::Open() {
    // Without a hub the delay is 1 second.
    const float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f;
    Invoke("showMenuAd", delay, [this] { showMenuAd(); });
}

void MenuAdPage::showMenuAd() {
    gameObject().SetActive(true);
    if (Image* picture = MenuAdImg.get()) {
        // Set to 0 first so that the fade starts from invisible; ignoring the time scale keeps it
        // running while game time is stopped.
        picture->SetAlpha(0);
        Tween::Fade(picture->gameObject(), 1, kFadeSeconds).SetIgnoreTimeScale();
    }
    PageMotion::GrowIn(CloseBtn, kCloseGrowSeconds, kCloseDelay);
}

void MenuAdPage::Close() {
    gameObject().SetActive(false);
}

void MenuAdPage::MenuAdClick() {
    const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : std::string();
    Log::Debug("MenuAdLink=" + link);
    Links::Open(link);
    // The page closes whatever came of opening the link.
    Close();
}

void MenuAdPage::SetMenuAdTexture() {
    if (AdManager::instance && MenuAdImg) MenuAdImg->SetPicture(AdManager::instance->menuAdImg);
}

void MenuAdPage::Describe(nlohmann::json& f) const {
    f["open"] = gameObject().activeSelf();
    const Sprite* s = MenuAdImg ? MenuAdImg->picture.get() : nullptr;
    // Null until the image holds a loaded picture, so a missing one differs from a size.
    f["MenuAdImg"] = s && *s ? nlohmann::json{{"width", s->picture->width}, {"height", s->picture->height}}
                             : nlohmann::json(nullptr);
    f["CloseBtnScale"] = CloseBtn ? CloseBtn->transform().localScale().x : 0.0f;
}

}  // namespace redline
