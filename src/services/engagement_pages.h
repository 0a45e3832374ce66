#pragma once
// What the service hub and the configuration reader ask of the engagement layer (rating and share
// pages, the welcome gift, the menu advert and more-games tiles, social buttons, the web-view
// bridge, the game service, push notifications). That layer is built above this one, so it
// implements this interface and registers it; until something is registered, each call writes one
// log line and does nothing.

#include <string>

namespace redline {

class EngagementPages {
  public:
    virtual ~EngagementPages() = default;

    // Rating and share prompts.
    virtual void ShowRatePopUp() = 0;
    virtual void ShowSharePopUp() = 0;
    // The welcome-gift page; false when there is no page to open (the hub then goes on).
    virtual bool OpenWelcomeGiftPage() = 0;
    [[nodiscard]] virtual bool IsWelcomeGiftPageShowing() const = 0;
    // The menu advert page and its picture (the hub's menuAdImg).
    virtual void OpenMenuAdPage() = 0;
    virtual void SetMenuAdTexture() = 0;
    // The level-complete more-games strip.
    [[nodiscard]] virtual bool IsCreatedMGList() const = 0;
    virtual void CreateMGList(int count) = 0;
    virtual void ShowLCMoreGames() = 0;
    virtual void HideLCMoreGames() = 0;
    // The social follow buttons.
    virtual void ShowSocialBtns() = 0;
    virtual void HideSocialBtns() = 0;
    // The web-view bridge.
    virtual void ShowMoreGames() = 0;
    virtual void ShowToastMsg(const std::string& msg) = 0;
    virtual void LoadDummyUrls() = 0;
    // The game service.
    virtual void CheckAutoSignIn() = 0;
    virtual void ShowLeaderBoards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void Check_UnlockAchievement(int LvlNo) = 0;
    virtual void SubmitScoreToLB(int score) = 0;
    // Push notifications: the IDs the configuration delivers, and the client's start.
    virtual void SetPushAppID(const std::string& id) = 0;
    virtual void SetGoogleProjectID(const std::string& id) = 0;
    virtual void initPushLocally() = 0;

    // The implementation in force: the registered one, else one that only logs. `pages` must stay
    // alive until it is unregistered (null).
    static void Register(EngagementPages* pages);
    [[nodiscard]] static EngagementPages& Current();
    [[nodiscard]] static bool registered();
};

}  // namespace redline
