/*
 * Runs the hub from start-up to the menu, then turns each page's report into advert, prompt and
 * score calls. Awake sets the hub's addresses, and Start goes through LoadFirstScene, which either
 * opens the welcome gift or starts the timed OpenMenuScene; OnSceneLoaded then takes the loading
 * overlay down. After that RunActions reads AdInPages to decide whether a page requests an advert,
 * schedules one or does neither. IsMenuLoaded keeps competing waits from opening the menu twice,
 * and RewardSuccessEvent lasts no longer than the scene that set it.
 */
#include "services/ad_manager.h"

#include <nlohmann/json.hpp>

#include "platform/device/links.h"
#include "platform/device/web_view_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/net/reachability.h"
#include "platform/store/prefs.h"
#include "services/engagement_pages.h"
#include "services/service_config.h"

namespace redline {
namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// An empty sprite becomes a JSON null; the test has to come first because the size is read through
// the picture pointer.
nlohmann::json PictureField(const Sprite& s) {
    if (!s) return nullptr;
    return {{"width", s.picture->width}, {"height", s.picture->height}};
}

}  // namespace

// Awake relies on the empty result for an unlisted value: it then leaves MenuAdUrl as it was
// instead of storing a host without a path.
std::string AdManager::CategoryPath(GameCategory category) {
    switch (category) {
        case GameCategory::Driving:
            return "/Quorvale/categoryxml/Driving.xml";
        case GameCategory::Simulation:
            return "/Quorvale/categoryxml/Simulation.xml";
        case GameCategory::Action:
            return "/Quorvale/categoryxml/Action.xml";
        case GameCategory::Racing:
            return "/Quorvale/categoryxml/Racing.xml";
        case GameCategory::Casual:
            return "/Quorvale/categoryxml/Casual.xml";
        case GameCategory::Tapping:
            return "/Quorvale/categoryxml/Tapping.xml";
        case GameCategory::Match3:
            return "/Quorvale/categoryxml/Match3.xml";
        // The one category whose document isn't named after its enumerator.
        case GameCategory::Other:
            return "/Quorvale/categoryxml/Innovative.xml";
    }
    return {};
}

std::string AdManager::PageName(PageType page) {
    switch (page) {
        case PageType::Menu:
            return "Menu";
        case PageType::LvlSelection:
            return "LvlSelection";
        case PageType::Upgrade:
            return "Upgrade";
        case PageType::InGame:
            return "InGame";
        case PageType::LC:
            return "LC";
        case PageType::LF:
            return "LF";
        case PageType::PreLF:
            return "PreLF";
    }
    // A value outside the enum is logged as its number, so 9 gives "9".
    return std::to_string(static_cast<int>(page));
}

// ---- creation ----

void AdManager::Awake() {
    instance = this;
    // Backdates the last advert by one full AdDelay: with 90 it becomes -90, so at game time 0 the
    // whole interval already counts as elapsed.
    LastAdShownTime = -static_cast<float>(AdDelay);
    const ServiceConfig& config = ServiceConfig::Get();
    // Only an empty address is filled in, so one set by the scene wins; the same goes for
    // ShareUrl. MenuAdUrl differs: a known category overwrites it.
    if (AllCommonUrl.empty())
        AllCommonUrl = ServiceConfig::HostFor(config.configHost) + "/ads2018/allcomman.xml";
    if (ShareUrl.empty()) ShareUrl = config.shareLink;
    if (std::string path = CategoryPath(Game_Category); !path.empty())
        MenuAdUrl = ServiceConfig::HostFor(config.categoryHost) + path;
}

// OnSceneLoaded tests this flag first, so a disabled hub ignores scene changes, including the
// dropping of a pending reward callback.
void AdManager::OnEnable() {
    subscribed_ = true;
}
void AdManager::OnDisable() {
    subscribed_ = false;
}

void AdManager::OnDestroy() {
    // Clears the pointer only if it is still this hub's; if a later hub has taken it over in
    // Awake, that one stays reachable.
    if (instance == this) instance = nullptr;
}

void AdManager::Start() {
    SetShown(Loading, true);
    LoadFirstScene();
    gameObject().name = "AdManager";
    SetInitialAdIndex();
}

// Runs once or twice on a first start. The first pass finds no key and opens the gift page,
// leaving the overlay hidden and the menu unopened; a later call finds the key and goes on to the
// menu.
void AdManager::LoadFirstScene() {
    Log::Debug("------- LoadFirstScene");
    SetShown(Loading, false);
    if (!Prefs::HasKey("IsGotWelcomeGift")) {
        Log::Debug("------Give welcome gift");
        // Stored before the page is opened, so the nested call below takes the menu branch and the
        // recursion ends after one level.
        Prefs::SetString("IsGotWelcomeGift", "true");
        if (!EngagementPages::Current().OpenWelcomeGiftPage()) {
            // Without the page the player would wait for ever; the key is stored, so this goes on.
            Log::Debug("------- no welcome-gift page: the gift counts as claimed, on to the menu");
            LoadFirstScene();
        }
        return;
    }
    if (IsMenuLoaded) return;
    Log::Debug("------OpenMenuScene");
    SetShown(Loading, true);
    // With the menu picture already here the wait is 0 s; without it the menu opens after at most
    // 8 s.
    StartCoroutine(OpenMenuScene(menuAdImg ? 0 : kMenuWaitSeconds, false));
}

Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await WaitForSeconds{waitTime};
    // Tested after the wait, not before it, because another OpenMenuScene may have opened the menu
    // meanwhile. IsFromXml affects only the log line.
    if (IsMenuLoaded) co_return;
    Log::Debug(std::string("-------- CallToOpenMenuScene IsFromXml=") + TrueFalse(IsFromXml));
    SceneManager::LoadScene(kMenuBuildIndex);
    IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(Scene& scene) {
    if (!subscribed_) return;
    Log::Debug("------- OnSceneLoaded " + scene.name() + " mode=Single");
    if (RewardSuccessEvent) {
        // The page that asked for the video went with its scene; its code must not run now.
        Log::Debug("------- RewardSuccessEvent dropped: the page that asked for the video has gone");
        RewardSuccessEvent = nullptr;
    }
    // The callback above is dropped on any scene load; the overlay and the menu advert concern the
    // menu scene alone.
    if (scene.buildIndex() != kMenuBuildIndex) return;
    SetShown(Loading, false);
    // Opens at most once per hub, and only if the picture is there when the menu loads; a later
    // return to the menu can still open it if the first load had no picture.
    if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened) {
        EngagementPages::Current().OpenMenuAdPage();
        IsMenuAdOpened = true;
    }
}

bool AdManager::isWifi_OR_Data_Availble() const {
    return Reachability::Current() != NetworkReachability::NotReachable;
}

// ---- page actions ----

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    Log::Debug("----- RunActions pageType=" + PageName(CurrentPage));
    // Slot i of AdInPages is on when it holds i + 1. The default {1, 0, 0, 4, 0, 6} switches on
    // the menu advert, LC and LF, so LvlSelection, Upgrade and PreLF schedule nothing. LvlNo and
    // score matter only for LC.
    switch (CurrentPage) {
        case PageType::Menu:
            EngagementPages::Current().CheckAutoSignIn();
            // Requests ahead for LvlSelection and Upgrade, which only show. With the defaults both
            // slots are 0 and nothing is requested here.
            if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
            RequestRewardVideo();
            break;
        case PageType::LvlSelection:
            RequestRewardVideo();
            if (AdInPages[1] == 2) Invoke("ShowAd", LsAdDelay, [this] { ShowAd(); });
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            if (AdInPages[2] == 3) Invoke("ShowAd", LsAdDelay, [this] { ShowAd(); });
            break;
        case PageType::InGame:
            RequestRewardVideo();
            // Requests during play for the three pages that can follow: LC, PreLF and LF. The
            // default 4 in slot 3 is enough to trigger it.
            if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) RequestAd();
            break;
        case PageType::LC:
            CheckAndDisplayPopUp(LvlNo);
            if (AdInPages[3] == 4) Invoke("ShowAd", LcAdDelay, [this] { ShowAd(); });
            UnlockAchievements(LvlNo);
            // A score of 0 or less isn't submitted.
            if (score >= 1) SubmitScore(score);
            break;
        case PageType::LF:
            if (AdInPages[5] == 6) Invoke("ShowAd", LfAdDelay, [this] { ShowAd(); });
            break;
        case PageType::PreLF:
            if (AdInPages[4] == 5) Invoke("ShowAd", PreLfAdDelay, [this] { ShowAd(); });
            break;
    }
}

// ---- thin operations ----

void AdManager::ShowToast(const std::string& msg) {
    // The engagement layer is looked up on each call, here and in the operations below, so no
    // reference to it is kept between calls.
    EngagementPages::Current().ShowToastMsg(msg);
}
void AdManager::ShowRatePopUp() {
    EngagementPages::Current().ShowRatePopUp();
}
void AdManager::ShowSharePopUp() {
    EngagementPages::Current().ShowSharePopUp();
}
void AdManager::ShowLeaderBoards() {
    EngagementPages::Current().ShowLeaderBoards();
}
void AdManager::ShowAchievements() {
    EngagementPages::Current().ShowAchievements();
}
void AdManager::SubmitScore(int score) {
    EngagementPages::Current().SubmitScoreToLB(score);
}
void AdManager::UnlockAchievements(int LvlNo) {
    EngagementPages::Current().Check_UnlockAchievement(LvlNo);
}
void AdManager::ShowMoreGames() {
    EngagementPages::Current().ShowMoreGames();
}
void AdManager::ShowSocialBtns() {
    EngagementPages::Current().ShowSocialBtns();
}
void AdManager::HideSocialBtns() {
    EngagementPages::Current().HideSocialBtns();
}
void AdManager::ShowLCMoreGames() {
    EngagementPages::Current().ShowLCMoreGames();
}
void AdManager::HideLCMoreGames() {
    EngagementPages::Current().HideLCMoreGames();
}

// Opens the link, stores the key and pays after 2 s, whatever happens on the opened page. The key
// is written but not read here, so a caller wanting a single payment must check it first. With 0
// coins or fewer the key is still stored, but no payment starts.
void AdManager::Follow(const std::string& link, const char* key, int rewardCoins) {
    Links::Open(link);
    Prefs::SetString(key, "true");
    if (rewardCoins > 0)
        StartCoroutine(AddCoinsWithDelay(kRewardPaymentDelay, rewardCoins, RewardDescType::Sharing));
}

void AdManager::FBLike(int rewardCoins) {
    Follow(ServiceConfig::Get().facebookPage, "FacebookUsed", rewardCoins);
}
void AdManager::TwitterFollow(int rewardCoins) {
    Follow(ServiceConfig::Get().twitterProfile, "TwitterUsed", rewardCoins);
}
void AdManager::InstagramFollow(int rewardCoins) {
    Follow(ServiceConfig::Get().instagramProfile, "InstagramUsed", rewardCoins);
}
void AdManager::YoutubeSubscribe(int rewardCoins) {
    Follow(ServiceConfig::Get().youtubeChannel, "YoutubeUsed", rewardCoins);
}

// Pays like Follow, but stores no key.
void AdManager::FacebookShare(int rewardCoins) {
    WebViewLibrary::CallStatic("FBShare", {ShareUrl});
    if (rewardCoins > 0)
        StartCoroutine(AddCoinsWithDelay(kRewardPaymentDelay, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() {
    // Passes the reward reason as text, "2" for Sharing; no payment is started here.
    WebViewLibrary::CallStatic("shareIt", {std::to_string(static_cast<int>(RewardDescType::Sharing))});
}

// ---- snapshot ----

void AdManager::Describe(nlohmann::json& f) const {
    // The null test comes first, so a hub without an overlay reports false.
    f["Loading"] = Loading && Loading->activeSelf();
    f["Game_Category"] = static_cast<int>(Game_Category);
    f["menuAdDelay"] = menuAdDelay;
    f["AllCommonUrl"] = AllCommonUrl;
    f["RatingPopInLevels"] = RatingPopInLevels;
    f["SharingPopInLevels"] = SharingPopInLevels;
    f["ShareUrl"] = ShareUrl;
    f["IsMenuAdOpened"] = IsMenuAdOpened;
    f["PopUpDelayTime"] = PopUpDelayTime;
    f["AdIndexAtRAdsList"] = AdIndexAtRAdsList;
    f["AdIndexAtVideoRAdsList"] = AdIndexAtVideoRAdsList;
    f["WelcomeGiftReward"] = WelcomeGiftReward;
    f["RewardToWatchAnotherVideo"] = RewardToWatchAnotherVideo;
    f["RateDesc"] = RateDesc;
    f["ShareDesc"] = ShareDesc;
    f["AdInPages"] = AdInPages;
    f["RotationAdsList"] = RotationAdsList;
    f["RotationVideoAdsList"] = RotationVideoAdsList;
    f["AdDelay"] = AdDelay;
    f["LcAdDelay"] = LcAdDelay;
    f["LfAdDelay"] = LfAdDelay;
    f["PreLfAdDelay"] = PreLfAdDelay;
    f["LsAdDelay"] = LsAdDelay;
    f["RateCoins"] = RateCoins;
    f["ShareCoins"] = ShareCoins;
    f["VideoRewardCoins"] = VideoRewardCoins;
    f["VideoRewardType"] = static_cast<int>(VideoRewardType);
    f["LastAdShownTime"] = LastAdShownTime;
    f["menuAdImg"] = PictureField(menuAdImg);
    f["MenuAdImgLink"] = MenuAdImgLink;
    f["MenuAdLinkTo"] = MenuAdLinkTo;
    f["MgLink"] = MgLink;
    f["ExitLink"] = ExitLink;
    f["IsMenuLoaded"] = IsMenuLoaded;
    f["MenuAdUrl"] = MenuAdUrl;
    nlohmann::json pictures = nlohmann::json::array();
    // An empty sprite still adds a null entry, so positions in the snapshot match those in
    // MgImgList.
    for (const Sprite& s : MgImgList) pictures.push_back(PictureField(s));
    f["MgImgList"] = std::move(pictures);
    f["MgImgLinkList"] = MgImgLinkList;
    f["MgLinkToList"] = MgLinkToList;
    // A callback can't be written as JSON, so only whether one is waiting is recorded.
    f["RewardSuccessEvent"] = static_cast<bool>(RewardSuccessEvent);
    f["RotationAdCheckCount"] = RotationAdCheckCount;
    f["RotationVideoAdCheckCount"] = RotationVideoAdCheckCount;
}

}  // namespace redline
