/*
 * Keeps the one pointer to the engagement layer and answers in its place while it is null. Callers
 * go through Current(), which picks the registered object or the fallback at each call. The
 * fallback holds no state, so whatever it was asked before a registration is not passed on
 * afterwards.
 */
#include "services/engagement_pages.h"

#include "platform/device/web_view_library.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

void NotThere(const std::string& what) {
    Log::Debug("------- " + what + ": no engagement page is registered");
}

// Stands in while the engagement layer has registered nothing.
class Unregistered final : public EngagementPages {
  public:
    void ShowRatePopUp() override { NotThere("ShowRatePopUp"); }
    void ShowSharePopUp() override { NotThere("ShowSharePopUp"); }
    // False lets the hub carry on instead of waiting for a page that will not open.
    bool OpenWelcomeGiftPage() override {
        NotThere("WelcomeGiftPage.Open");
        return false;
    }
    // The two state queries answer false without a log line, unlike the actions around them.
    bool IsWelcomeGiftPageShowing() const override { return false; }
    void OpenMenuAdPage() override { NotThere("MenuAdPage.Open"); }
    void SetMenuAdTexture() override { NotThere("MenuAdPage.SetMenuAdTexture"); }
    bool IsCreatedMGList() const override { return false; }
    void CreateMGList(int count) override {
        NotThere("LCMoreGames.CreateMGList(" + std::to_string(count) + ")");
    }
    void ShowLCMoreGames() override { NotThere("ShowLCMoreGames"); }
    void HideLCMoreGames() override { NotThere("HideLCMoreGames"); }
    void ShowSocialBtns() override { NotThere("ShowSocialBtns"); }
    void HideSocialBtns() override { NotThere("HideSocialBtns"); }
    void ShowMoreGames() override { NotThere("WebViewController.ShowMoreGames"); }
    // The bridge would make exactly this call; a toast needs nothing else of it.
    void ShowToastMsg(const std::string& msg) override {
        // Toasts reach the device even with nothing registered; this is the one action here that
        // does more than log.
        WebViewLibrary::CallStatic("ShowToastMessage", {msg});
    }
    void LoadDummyUrls() override { NotThere("WebViewController.LoadDummyUrls"); }
    void CheckAutoSignIn() override { NotThere("PlayServicesController.CheckAutoSignIn"); }
    void ShowLeaderBoards() override { NotThere("PlayServicesController.ShowLeaderBoards"); }
    void ShowAchievements() override { NotThere("PlayServicesController.ShowAchievements"); }
    void Check_UnlockAchievement(int LvlNo) override {
        NotThere("PlayServicesController.Check_UnlockAchievement(" + std::to_string(LvlNo) + ")");
    }
    void SubmitScoreToLB(int score) override {
        NotThere("PlayServicesController.SubmitScoreToLB(" + std::to_string(score) + ")");
    }
    // The ID is logged but not kept, so a layer registered later has to be given it again.
    void SetPushAppID(const std::string& id) override {
        NotThere("NotificationController.PushAppID = " + id);
    }
    void SetGoogleProjectID(const std::string& id) override {
        NotThere("NotificationController.GoogleProjectID = " + id);
    }
    void initPushLocally() override { NotThere("NotificationController.initPushLocally"); }
};

// Being local to the function, the pointer is ready on first use, even from another file's static
// initialiser. Returning it by reference lets Register assign through it.
EngagementPages*& Registered() {
    static EngagementPages* pages = nullptr;
    return pages;
}

}  // namespace

// Stores the pointer without taking ownership and replaces the previous one. Null brings the
// fallback back.
void EngagementPages::Register(EngagementPages* pages) {
    Registered() = pages;
}

// The choice is made per call: a caller that keeps the reference misses a later registration, and
// would hold a dangling one if the pages were destroyed.
EngagementPages& EngagementPages::Current() {
    static Unregistered fallback;
    return Registered() ? *Registered() : fallback;
}

bool EngagementPages::registered() {
    return Registered() != nullptr;
}

}  // namespace redline
