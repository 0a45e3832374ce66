/*
 * Builds three things for the start scene, each by its own function: an object carrying the
 * engagement services, the exit prompt and the welcome gift page. Settings go from ServiceConfig
 * into the service components as these are added. The services object and the exit prompt carry
 * DontDestroyOnLoad, since they have to outlast the start scene; the welcome page does not carry
 * it.
 */
#include "scenes/engagement/start_engagement.h"

#include "engagement/engagement_router.h"
#include "engagement/exit_pop_up.h"
#include "engagement/full_screen_controller.h"
#include "engagement/notification_controller.h"
#include "engagement/play_services_controller.h"
#include "engagement/web_view_controller.h"
#include "engagement/welcome_gift_page.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/engagement/prompt_pages.h"
#include "scenes/menu/menu_widgets.h"
#include "services/dont_destroy_on_load.h"
#include "services/service_config.h"

namespace redline {

using namespace MenuWidgets;

namespace {

constexpr int kWelcomeOrder = 450;  // over the start scene's title
constexpr int kExitOrder = 700;     // over every page and pop-up, under the loading screen

}  // namespace

void BuildEngagementServices() {
    const ServiceConfig& config = ServiceConfig::Get();
    GameObject& object = GameObject::Create("EngagementServices");
    object.AddComponent<DontDestroyOnLoad>();
    object.AddComponent<EngagementRouter>();
    object.AddComponent<WebViewController>();

    auto& notes = object.AddComponent<NotificationController>();
    notes.duration = config.notificationHours;
    // The three lists run side by side: index i in each describes the same notification, so an
    // entry must be pushed to all of them. rewardType is cast as it stands, so the config has to
    // use RewardType's own values.
    for (const ServiceConfig::Notification& n : config.notifications) {
        notes.LocalNotifications.push_back(n.text);
        notes.RewardTypeList.push_back(static_cast<NotificationController::RewardType>(n.rewardType));
        notes.RewardCoins.push_back(n.coins);
    }
    notes.BuiltInPushIds = config.pushIds;

    auto& play = object.AddComponent<PlayServicesController>();
    play.LeaderboardId = config.leaderboardId;
    play.Achievements = config.achievementIds;
    play.UnlockAchievementsInLvls = config.unlockAchievementsInLvls;

    object.AddComponent<FullScreenController>();
}

void BuildExitPopUp() {
    // The last argument names the shade object, the same object that ExitInNoNet refers to below.
    PromptCard prompt =
        BuildPromptCard("ExitPopUp", kExitOrder, {720, 380}, "LEAVING ALREADY?", kText, "ExitInNoNet");
    prompt.root.AddComponent<DontDestroyOnLoad>();
    Transform& c = prompt.card.transform();
    Label(c, "Message", "Your bikes and coins stay in the garage.", {0, 35}, {660, 50}, 26, kDimText);
    // Added after the panels, so it wakes with them in place and hides the prompt.
    auto& exit = prompt.root.AddComponent<ExitPopUp>();
    // The card is a child of the shade, so ExitInNoNet covers the shade and everything on it, and
    // PopUp just the card.
    exit.ExitInNoNet = prompt.shade.gameObject();
    exit.PopUp = prompt.card.gameObject();
    Button& yes = TextButton(c, "YesClick()", "QUIT", {-150, -100}, {240, 80}, kAccent, 30);
    yes.onClick.AddListener(exit, &ExitPopUp::YesClick);
    exit.YesBtn = yes.gameObject();
    Button& no = TextButton(c, "NoClick()", "STAY", {150, -100}, {240, 80}, kGo, 30);
    no.onClick.AddListener(exit, &ExitPopUp::NoClick);
    exit.NoBtn = no.gameObject();
}

void BuildWelcomeGiftPage() {
    // Read once and written into both texts so that they agree. The page component is not given
    // the amount here.
    const int reward = ServiceConfig::Get().welcomeGiftReward;
    PromptCard prompt =
        BuildPromptCard("WelcomeGiftPage", kWelcomeOrder, {760, 460}, "WELCOME, RIDER!", kGold);
    Transform& c = prompt.card.transform();
    Text& desc = Label(c, "Desc", "A welcome gift for your first ride: " + std::to_string(reward) + " coins.",
                       {0, 80}, {700, 50}, 26, kText);
    Image& coin = Panel(c, "GiftCoin", {0, -10}, {110, 110}, kGold);
    coin.sprite = "coin";
    // The coin is a picture for show and must not take taps.
    coin.raycastTarget = false;
    Label(coin.transform(), "Amount", std::to_string(reward), {0, 0}, {110, 110}, 30, kBackdrop,
          TextAnchor::MiddleCenter, true);
    auto& page = prompt.root.AddComponent<WelcomeGiftPage>();
    page.PopUp = prompt.card.gameObject();
    page.Desc = desc;
    Button& claim = TextButton(c, "claimBtnClick()", "CLAIM", {0, -145}, {300, 80}, kGo, 32);
    claim.onClick.AddListener(page, &WelcomeGiftPage::claimBtnClick);
    page.ClaimBtn = claim.gameObject();
    PromptCloseButton(c, {340, 190}).onClick.AddListener(page, &WelcomeGiftPage::Close);
}

}  // namespace redline
