#pragma once
// The engagement layer as the service hub reaches it (EngagementPages): each call goes to the page
// or controller of the scene that has it, and does nothing, with a line, when none has. Registered
// while it lives; it sits with the persistent objects of the start scene. It also keeps what the
// configuration reader handed over for the level-complete tiles, whose page is made later, in the
// result scene.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/component.h"
#include "services/engagement_pages.h"

namespace redline {

class EngagementRouter : public Component, public EngagementPages {
  public:
    inline static EngagementRouter* instance = nullptr;
    // The count CreateMGList was given in this run; -1 before.
    int mgListCount = -1;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void ShowRatePopUp() override;
    void ShowSharePopUp() override;
    bool OpenWelcomeGiftPage() override;
    [[nodiscard]] bool IsWelcomeGiftPageShowing() const override;
    void OpenMenuAdPage() override;
    void SetMenuAdTexture() override;
    [[nodiscard]] bool IsCreatedMGList() const override;
    void CreateMGList(int count) override;
    void ShowLCMoreGames() override;
    void HideLCMoreGames() override;
    void ShowSocialBtns() override;
    void HideSocialBtns() override;
    void ShowMoreGames() override;
    void ShowToastMsg(const std::string& msg) override;
    void LoadDummyUrls() override;
    void CheckAutoSignIn() override;
    void ShowLeaderBoards() override;
    void ShowAchievements() override;
    void Check_UnlockAchievement(int LvlNo) override;
    void SubmitScoreToLB(int score) override;
    void SetPushAppID(const std::string& id) override;
    void SetGoogleProjectID(const std::string& id) override;
    void initPushLocally() override;

    EngagementRouter() = default;
    EngagementRouter(const EngagementRouter&) = default;
};

}  // namespace redline
