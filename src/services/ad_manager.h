#pragma once
// The service hub: the one object that outlives every scene change and through which every page
// reaches adverts, prompts and rewards. It starts in the start scene with the configuration reader
// (XMLReader), the advert mediator (AdController) and the reward dispatcher (CallbacksController),
// decides between the welcome gift and the menu, and opens the menu. Each page then reports itself
// with RunActions, and the hub requests, schedules or shows adverts and prompts for it.
//
// Start-up, the page actions and the thin operations are in ad_manager.cpp, pacing and rotation in
// ad_manager_pacing.cpp, the reward path in ad_manager_rewards.cpp. The hub's calls into the
// engagement layer go through EngagementPages.
//
// Pages call the hub only when `instance` is set, so a scene started on its own runs without it.
// The page-facing operations are virtual so that page tests can put a recording hub in its place.

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/net/picture.h"

namespace redline {

class GameObject;

class AdManager : public Component {
  public:
    enum class GameCategory : int {
        Driving = 0,
        Simulation = 1,
        Action = 2,
        Racing = 3,
        Casual = 4,
        Tapping = 5,
        Match3 = 6,
        Other = 7
    };
    enum class PageType : int {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,
        LF = 5,
        PreLF = 6
    };
    // What a reward is.
    enum class RewardType : int {
        WelcomeGift = 0,
        Coins = 1,
        DoubleCoins = 2,
        Resume = 3,
        WatchVideoAgain = 4
    };
    // Why coins were paid; chooses the coins-added pop-up's headline.
    enum class RewardDescType : int {
        WelcomeGift = 0,
        WatchVideo = 1,
        Sharing = 2,
        Rating = 3,
        Notification = 4,
        Other = 5
    };
    // Called with true when the video earned its reward.
    using RewardVideoCallback = std::function<void(bool rewarded)>;

    // Build index of the menu scene.
    static constexpr int kMenuBuildIndex = 1;
    // Longest wait (s) for the menu advert picture before the menu opens anyway.
    static constexpr float kMenuWaitSeconds = 8;
    static constexpr float kRewardPaymentDelay = 2;  // s, social and share rewards

    // ---- fields, in the hub's order; "scene" values are set by the start scene ----
    Ref<GameObject> Loading;                            // scene: overlay while the start waits
    GameCategory Game_Category = GameCategory::Racing;  // scene
    float menuAdDelay = 1.0f;                           // s
    std::string AllCommonUrl;                           // the start scene's host + the path
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::string ShareUrl;  // the built-in share link until configured
    bool IsMenuAdOpened = false;
    float PopUpDelayTime = 1.0f;  // s
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int WelcomeGiftReward = 0;          // coins, scene
    int RewardToWatchAnotherVideo = 0;  // coins, scene
    std::string RateDesc;
    std::string ShareDesc;
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;        // s
    float LcAdDelay = 0;     // s, scene
    float LfAdDelay = 0;     // s, scene
    float PreLfAdDelay = 0;  // s, scene
    float LsAdDelay = 0;     // s, scene
    int RateCoins = 0;       // coins, scene
    int ShareCoins = 0;      // coins, scene
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    float LastAdShownTime = -90;  // s of game time; −AdDelay at creation
    Sprite menuAdImg;
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::string MgLink;
    std::string ExitLink;
    bool IsMenuLoaded = false;
    std::string MenuAdUrl;
    std::vector<Sprite> MgImgList;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    inline static AdManager* instance = nullptr;
    RewardVideoCallback RewardSuccessEvent;
    int RotationAdCheckCount = 0;
    int RotationVideoAdCheckCount = 0;

    // The category document's path for a category; empty for a value outside 0…7.
    [[nodiscard]] static std::string CategoryPath(GameCategory category);
    [[nodiscard]] static std::string PageName(PageType page);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSceneLoaded(Scene& scene) override;
    void Describe(nlohmann::json& fields) const override;

    // ---- start-up ----
    void LoadFirstScene();
    // Waits `waitTime` s of game time, then opens the menu unless it is open; start it on the hub.
    Routine OpenMenuScene(float waitTime, bool IsFromXml);
    [[nodiscard]] bool isWifi_OR_Data_Availble() const;

    // ---- page actions ----
    virtual void RunActions(PageType CurrentPage, int LvlNo, int score);

    // ---- pacing and rotation ----
    void SetInitialAdIndex();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void RequestAd();
    void RequestAdWithDelay();
    void ShowAd();
    void RequestRewardVideo();
    void ShowRewardVideo(int coins, RewardType type);
    // The outcome goes to the callback, which may come after the asking page is gone: a callback
    // whose scene has been unloaded is dropped before it can run.
    virtual void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    bool CheckAndDisplayPopUp(int LvlNo);

    // ---- rewards ----
    void VideoWatchedSuccessfully(bool isRewarded);
    // Waits `waitTime` s of game time, then pays; start it on the hub, so it outlives the page.
    Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

    // ---- thin operations ----
    void ShowToast(const std::string& msg);
    void ShowRatePopUp();
    void ShowSharePopUp();
    virtual void ShowLeaderBoards();
    virtual void ShowAchievements();
    void SubmitScore(int score);
    void UnlockAchievements(int LvlNo);
    virtual void ShowMoreGames();
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void FBLike(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void FacebookShare(int rewardCoins);
    void ShareIT();

    AdManager() = default;
    AdManager(const AdManager&) = default;

  private:
    void Follow(const std::string& link, const char* key, int rewardCoins);
    bool subscribed_ = false;  // to the scene-loaded notification
};

}  // namespace redline
