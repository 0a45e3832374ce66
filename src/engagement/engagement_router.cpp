/*
 * Passes calls from the service hub to whichever page or controller is alive in the current scene.
 * Targets are found through their static `instance` pointers at the moment of the call, so scenes
 * can come and go without telling the router. Most calls go through On, which logs a line when the
 * target is absent; a few handle absence in their own way. The one value kept here is the
 * more-games count, which a page made later reads back.
 */
#include "engagement/engagement_router.h"

#include <nlohmann/json.hpp>

#include "engagement/lc_more_games.h"
#include "engagement/menu_ad_page.h"
#include "engagement/notification_controller.h"
#include "engagement/play_services_controller.h"
#include "engagement/rate_page.h"
#include "engagement/share_page.h"
#include "engagement/social_btns_controller.h"
#include "engagement/web_view_controller.h"
#include "engagement/welcome_gift_page.h"
#include "platform/device/web_view_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

// Runs `act` on the instance, or writes why nothing happened.
template <class T, class Act>
void On(T* instance, const char* what, Act&& act) {
    // The action runs before On returns, so the lambdas below may capture their arguments by
    // reference.
    if (instance)
        act(*instance);
    else
        Log::Debug(std::string("------- ") + what + ": not in this scene");
}

}  // namespace

// A router that wakes later takes over both the static pointer and the registration.
void EngagementRouter::Awake() {
    instance = this;
    EngagementPages::Register(this);
}

void EngagementRouter::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Only the router that is still registered clears the registration; one destroyed after
    // another took over leaves the newer one in place.
    if (EngagementPages::registered() && &EngagementPages::Current() == this)
        EngagementPages::Register(nullptr);
}

void EngagementRouter::ShowRatePopUp() {
    On(RatePage::instance, "RatePage", [](RatePage& p) { p.Open(); });
}
void EngagementRouter::ShowSharePopUp() {
    On(SharePage::instance, "SharePage", [](SharePage& p) { p.Open(); });
}

// The result tells the caller whether there was a page to open, so absence is returned here
// instead of logged.
bool EngagementRouter::OpenWelcomeGiftPage() {
    if (!WelcomeGiftPage::instance) return false;
    WelcomeGiftPage::instance->Open();
    return true;
}
bool EngagementRouter::IsWelcomeGiftPageShowing() const {
    // Asks about the whole hierarchy: a page that is active itself but sits under a hidden parent
    // does not count as showing.
    return WelcomeGiftPage::instance && WelcomeGiftPage::instance->gameObject().activeInHierarchy();
}

void EngagementRouter::OpenMenuAdPage() {
    On(MenuAdPage::instance, "MenuAdPage", [](MenuAdPage& p) { p.Open(); });
}
void EngagementRouter::SetMenuAdTexture() {
    // The menu's page takes the picture when it is made, if it is not there yet.
    if (MenuAdPage::instance) MenuAdPage::instance->SetMenuAdTexture();
}

bool EngagementRouter::IsCreatedMGList() const {
    // A count of 0 is a list that was created empty; only the initial -1 means CreateMGList has
    // not run.
    return mgListCount >= 0;
}
// The count is stored whether or not the page exists. A page already there gets it at once; one
// made later finds it in its own Awake. Without the stored copy, a list created before the result
// scene loads would never reach its tiles.
void EngagementRouter::CreateMGList(int count) {
    mgListCount = count;
    if (LCMoreGames::instance) LCMoreGames::instance->CreateMGList(count);
}
void EngagementRouter::ShowLCMoreGames() {
    On(LCMoreGames::instance, "LCMoreGames", [](LCMoreGames& p) { p.Open(); });
}
void EngagementRouter::HideLCMoreGames() {
    On(LCMoreGames::instance, "LCMoreGames", [](LCMoreGames& p) { p.Close(); });
}

void EngagementRouter::ShowSocialBtns() {
    On(SocialBtnsController::instance, "SocialBtnsController", [](SocialBtnsController& p) { p.Open(); });
}
void EngagementRouter::HideSocialBtns() {
    On(SocialBtnsController::instance, "SocialBtnsController", [](SocialBtnsController& p) { p.Close(); });
}

void EngagementRouter::ShowMoreGames() {
    On(WebViewController::instance, "WebViewController", [](WebViewController& w) { w.ShowMoreGames(); });
}
// A toast does not depend on the scene: without the controller the message goes straight to the
// web-view library, so no absence line is logged.
void EngagementRouter::ShowToastMsg(const std::string& msg) {
    if (WebViewController::instance)
        WebViewController::instance->ShowToastMsg(msg);
    else
        WebViewLibrary::CallStatic("ShowToastMessage", {msg});
}
void EngagementRouter::LoadDummyUrls() {
    On(WebViewController::instance, "WebViewController", [](WebViewController& w) { w.LoadDummyUrls(); });
}

void EngagementRouter::CheckAutoSignIn() {
    On(PlayServicesController::instance, "PlayServicesController",
       [](PlayServicesController& p) { p.CheckAutoSignIn(); });
}
void EngagementRouter::ShowLeaderBoards() {
    On(PlayServicesController::instance, "PlayServicesController",
       [](PlayServicesController& p) { p.ShowLeaderBoards(); });
}
void EngagementRouter::ShowAchievements() {
    On(PlayServicesController::instance, "PlayServicesController",
       [](PlayServicesController& p) { p.ShowAchievements(); });
}
// The level number goes on unchanged; with no controller in the scene the call is logged and not
// repeated later.
void EngagementRouter::Check_UnlockAchievement(int LvlNo) {
    On(PlayServicesController::instance, "PlayServicesController",
       [LvlNo](PlayServicesController& p) { p.Check_UnlockAchievement(LvlNo); });
}
void EngagementRouter::SubmitScoreToLB(int score) {
    On(PlayServicesController::instance, "PlayServicesController",
       [score](PlayServicesController& p) { p.SubmitScoreToLB(score); });
}

// The id is written straight into the controller and not kept here. Unlike the more-games count,
// an id given while no controller exists is not handed to one made afterwards, so the controller
// must be there first.
void EngagementRouter::SetPushAppID(const std::string& id) {
    On(NotificationController::instance, "NotificationController",
       [&id](NotificationController& n) { n.PushAppID = id; });
}
void EngagementRouter::SetGoogleProjectID(const std::string& id) {
    On(NotificationController::instance, "NotificationController",
       [&id](NotificationController& n) { n.GoogleProjectID = id; });
}
void EngagementRouter::initPushLocally() {
    On(NotificationController::instance, "NotificationController",
       [](NotificationController& n) { n.initPushLocally(); });
}

void EngagementRouter::Describe(nlohmann::json& f) const {
    // False for a router that another has replaced, even while it is still alive.
    f["registered"] = EngagementPages::registered() && &EngagementPages::Current() == this;
    f["mgListCount"] = mgListCount;
}

}  // namespace redline
