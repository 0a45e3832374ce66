/*
 * Decides on each back key whether the web-view bridge or the game's own prompt responds. Update
 * filters the key, BackKey chooses the target, and Toggle opens or closes the prompt. The flag
 * isNativeExtiOpened must change together with the visibility of ExitInNoNet, since the next key
 * press is judged by the flag alone.
 */
#include "engagement/exit_pop_up.h"

#include <nlohmann/json.hpp>

#include "engagement/page_motion.h"
#include "engagement/web_view_controller.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/net/reachability.h"
#include "platform/ui/ui_event_system.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

// The hub's own test wins when there is a hub; device reachability is only the fallback.
bool Online() {
    if (AdManager* hub = AdManager::instance) return hub->isWifi_OR_Data_Availble();
    return Reachability::Current() != NetworkReachability::NotReachable;
}

}  // namespace

void ExitPopUp::Awake() {
    instance = this;
    isNativeExtiOpened = false;
    SetShown(ExitInNoNet, false);
}

void ExitPopUp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ExitPopUp::Update() {
    if (!Application::BackKeyDown() || UIEventSystem::Current().TookKeyDown(Key::Escape)) return;
    BackKey();
}

void ExitPopUp::BackKey() {
    WebViewController* bridge = WebViewController::instance;
    const bool bridgeShowing = bridge && (bridge->showWebView || bridge->showExitView);
    if (Online() || bridgeShowing) {
        // An open prompt is closed before the bridge is considered, so one key press never acts on
        // both.
        if (isNativeExtiOpened) {
            Toggle();
            return;
        }
        AdManager* hub = AdManager::instance;
        // The bridge gets the key only when hub, exit link and bridge are all present; otherwise
        // the prompt is toggled.
        if (hub && !hub->ExitLink.empty() && bridge) {
            bridge->BackPressedAction();
            return;
        }
        Toggle();
        return;
    }
    Toggle();
}

void ExitPopUp::Toggle() {
    if (isNativeExtiOpened) {
        SetShown(ExitInNoNet, false);
        isNativeExtiOpened = false;
        return;
    }
    Log::Debug("------- ExitPopUp open");
    // The prompt is made visible before the motions of its parts begin.
    SetShown(ExitInNoNet, true);
    PageMotion::SlideIn(PopUp);
    PageMotion::GrowIn(YesBtn, kButtonGrowSeconds, kYesDelay);
    PageMotion::GrowIn(NoBtn, kButtonGrowSeconds, kNoDelay);
    isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() {
    Log::Debug("------- ExitPopUp YesClick: quitting");
    Application::Quit();
}

void ExitPopUp::NoClick() {
    SetShown(ExitInNoNet, false);
    isNativeExtiOpened = false;
}

void ExitPopUp::Describe(nlohmann::json& f) const {
    f["isNativeExtiOpened"] = isNativeExtiOpened;
}

}  // namespace redline
