/*
 * Builds the engagement widgets of the menu scene and ties them to the components that act on
 * them. BuildMenuEngagement calls the builders in turn: the social panel, rate button and Store
 * row hang under the pages passed in, while the rating prompt and the advert get root canvases of
 * their own. The social panel is laid out from the kFollows table and shares one controller; the
 * Store row has one handler type per button. Reward amounts come from ServiceConfig.
 */
#include "scenes/engagement/menu_engagement.h"

#include <string>

#include "engagement/fb_like_handler.h"
#include "engagement/fb_share_handler.h"
#include "engagement/instagram_follow_handler.h"
#include "engagement/menu_ad_page.h"
#include "engagement/rate_btn_handler.h"
#include "engagement/social_btns_controller.h"
#include "engagement/twitter_follow_handler.h"
#include "engagement/youtube_subscribe_handler.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/engagement/prompt_pages.h"
#include "scenes/menu/menu_widgets.h"
#include "services/service_config.h"

namespace redline {

using namespace MenuWidgets;

namespace {

constexpr int kMenuAdOrder = 300;  // over the menu's pages, under the prompts
// The networks' own colours, so that a button reads at a glance.
constexpr Color kFacebook{0.23f, 0.35f, 0.60f, 1};
constexpr Color kYoutube{0.80f, 0.10f, 0.10f, 1};
constexpr Color kTwitter{0.11f, 0.63f, 0.95f, 1};
constexpr Color kInstagram{0.76f, 0.21f, 0.52f, 1};

void BuildMenuAdPage() {
    GameObject& root = Canvas("MenuAdPage", kMenuAdOrder);
    Transform& r = root.transform();
    Backdrop(r, "Shade", kShade);
    auto& page = root.AddComponent<MenuAdPage>();
    // The sample pictures are 640 x 320.
    Button& picture = TextButton(r, "MenuAdClick()", "", {0, 0}, {900, 450}, Color::white(), 28);
    picture.onClick.AddListener(page, &MenuAdPage::MenuAdClick);
    page.MenuAdImg = picture.gameObject().GetComponent<Image>();
    Image& tag = Panel(picture.transform(), "AdTag", {-400, 203}, {80, 34}, kGold);
    // The tag lies over the picture, so it must not catch the tap meant for MenuAdClick.
    tag.raycastTarget = false;
    Label(tag.transform(), "Label", "AD", {0, 0}, {80, 34}, 20, kBackdrop, TextAnchor::MiddleCenter, true);
    // Centred 20 units outside the picture's top right corner (450, 225), so it overlaps the
    // picture by 16 units each way. CloseBtn refers to this node, and switching it takes the
    // button inside along.
    GameObject& close = Node(r, "CloseBtn", {470, 245}, {72, 72});
    TextButton(close.transform(), "Close()", "X", {0, 0}, {72, 72}, kAccent, 34)
        .onClick.AddListener(page, &MenuAdPage::Close);
    page.CloseBtn = close;
}

// coins refers to a field of the caller's controller and is pointed at the new badge label, whose
// text stays empty until something sets the amount.
Button& FollowButton(Transform& panel, const char* name, const char* caption, Color color, Ref<Text>& coins) {
    Button& button = TextButton(panel, name, "", {0, 0}, {360, 72}, color, 24);
    // The button's own label gives way to a caption shifted 40 units left, which leaves room for
    // the coin badge on the right. This relies on TextButton making a child named Label even for
    // an empty text.
    button.transform().Find("Label")->gameObject().SetActive(false);
    Label(button.transform(), "Caption", caption, {-40, 0}, {260, 72}, 24, kText, TextAnchor::MiddleCenter,
          true);
    Image& badge = Panel(button.transform(), "Reward", {130, 0}, {90, 44}, kGold);
    badge.raycastTarget = false;
    coins = Label(badge.transform(), "Coins", "", {0, 0}, {90, 44}, 22, kBackdrop, TextAnchor::MiddleCenter,
                  true);
    return button;
}

// A follow button of the social panel and the fields of the panel it fills.
struct Follow {
    const char* name;
    const char* caption;
    Color color;
    // Pointers to members let one loop fill different fields of the same SocialBtnsController: the
    // handler to call, the button's reference and its coin label.
    void (SocialBtnsController::*click)();
    Ref<GameObject> SocialBtnsController::*button;
    Ref<Text> SocialBtnsController::*coins;
};

// A further network needs a row here and its reward amount copied in BuildSocialPanel.
constexpr Follow kFollows[] = {
    {"FacebookBtnClick()", "LIKE US", kFacebook, &SocialBtnsController::FacebookBtnClick,
     &SocialBtnsController::FacebookBtn, &SocialBtnsController::FBCoinsTxt},
    {"YoutubeBtnClick()", "SUBSCRIBE", kYoutube, &SocialBtnsController::YoutubeBtnClick,
     &SocialBtnsController::YoutubeBtn, &SocialBtnsController::YoutubeCoinsTxt},
    {"TwitterBtnClick()", "FOLLOW US", kTwitter, &SocialBtnsController::TwitterBtnClick,
     &SocialBtnsController::TwitterBtn, &SocialBtnsController::TwitterCoinsTxt},
    {"InstagramBtnClick()", "FOLLOW US", kInstagram, &SocialBtnsController::InstagramBtnClick,
     &SocialBtnsController::InstagramBtn, &SocialBtnsController::InstagramCoinsTxt},
};

void BuildSocialPanel(Transform& page) {
    const ServiceConfig& config = ServiceConfig::Get();
    GameObject& panel = Node(page, "SocialBtns", {440, -195}, {360, 72});
    auto& social = panel.AddComponent<SocialBtnsController>();
    social.FBRewardCoins = config.fbRewardCoins;
    social.YoutubeRewardCoins = config.youtubeRewardCoins;
    social.TwitterRewardCoins = config.twitterRewardCoins;
    social.InstagramRewardCoins = config.instagramRewardCoins;
    for (const Follow& f : kFollows) {
        Button& button = FollowButton(panel.transform(), f.name, f.caption, f.color, social.*f.coins);
        button.onClick.AddListener(social, f.click);
        social.*f.button = button.gameObject();
        // The buttons all lie at the same spot and fill the panel, so they start hidden; otherwise
        // the last one would cover the others.
        button.gameObject().SetActive(false);
    }
}

template <class Handler>
void FixedButton(Transform& row, const char* name, const char* label, float x, Color color, int coins) {
    // Label and handler take the same amount, so the two agree: 50 coins make "LIKE +50" and a
    // RewardCoins of 50. Handler must be a component with that field. No click listener is added
    // here.
    Button& button = TextButton(row, name, std::string(label) + " +" + std::to_string(coins), {x, 0},
                                {156, 46}, color, 16);
    button.gameObject().AddComponent<Handler>().RewardCoins = coins;
}

void BuildSocialButtons(Transform& storePage) {
    const int coins = ServiceConfig::Get().socialButtonCoins;
    // Five buttons 156 wide, 160 apart, span -398 to 398 and so just fit the 800-wide row.
    GameObject& row = Node(storePage, "SocialButtons", {0, -322}, {800, 46});
    Transform& r = row.transform();
    FixedButton<FBLikeHandler>(r, "FBLike()", "LIKE", -320, kFacebook, coins);
    FixedButton<FBShareHandler>(r, "FacebookShare()", "SHARE", -160, kFacebook, coins);
    FixedButton<TwitterFollowHandler>(r, "TwitterFollow()", "TWITTER", 0, kTwitter, coins);
    FixedButton<InstagramFollowHandler>(r, "InstagramFollow()", "INSTAGRAM", 160, kInstagram, coins);
    FixedButton<YoutubeSubscribeHandler>(r, "YoutubeSubscribe()", "YOUTUBE", 320, kYoutube, coins);
}

}  // namespace

void BuildMenuEngagement(Transform& mainMenuPage, Transform& storePage) {
    BuildSocialPanel(mainMenuPage);
    Button& rate = TextButton(mainMenuPage, "RateClicked()", "RATE US", {250, 315}, {200, 58}, kGo, 24);
    rate.gameObject().AddComponent<RateBtnHandler>();
    BuildSocialButtons(storePage);
    BuildRatePage();
    BuildMenuAdPage();
}

}  // namespace redline
