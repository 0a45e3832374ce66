/*
 * Creates the long-lived service object and fills its components from ServiceConfig. The hub comes
 * first, with its loading overlay, rewards and advert delays, then the XMLReader, the advert
 * controller with its network identifiers, and the callbacks controller. The values are assigned
 * once at build time.
 */
#include "scenes/start/service_hub.h"

#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "scenes/menu/menu_widgets.h"
#include "services/ad_controller.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"
#include "services/dont_destroy_on_load.h"
#include "services/service_config.h"
#include "services/xml_reader.h"

namespace redline {

using namespace MenuWidgets;

namespace {

constexpr int kLoadingOrder = 800;  // above the game's pages, below the service overlays

// The overlay is a root object of its own, not a child of "AdManager", so it needs its own
// DontDestroyOnLoad. Order 800 puts it over the coins pop-up at 500.
GameObject& LoadingOverlay() {
    GameObject& root = Canvas("Loading", kLoadingOrder);
    root.AddComponent<DontDestroyOnLoad>();
    Transform& r = root.transform();
    Backdrop(r, "LoadingShade", kBackdrop);
    Label(r, "LoadingTitle", "REDLINE", {0, 60}, {900, 110}, 92, kAccent, TextAnchor::MiddleCenter, true);
    Label(r, "LoadingText", "LOADING...", {0, -80}, {600, 60}, 34, kDimText, TextAnchor::MiddleCenter, true);
    return root;
}

}  // namespace

AdManager& BuildServiceHub() {
    const ServiceConfig& config = ServiceConfig::Get();
    // An identifier that is already set wins; the configured one just fills an empty one. This
    // runs before any service component is added.
    if (Application::identifier().empty()) Application::SetIdentifier(config.applicationIdentifier);
    GameObject& object = GameObject::Create("AdManager");
    object.AddComponent<DontDestroyOnLoad>();
    auto& hub = object.AddComponent<AdManager>();
    hub.Loading = LoadingOverlay();
    // The cast does not check the number, so the configured category has to be one of
    // GameCategory's values.
    hub.Game_Category = static_cast<AdManager::GameCategory>(config.gameCategory);
    hub.WelcomeGiftReward = config.welcomeGiftReward;
    hub.RewardToWatchAnotherVideo = config.rewardToWatchAnotherVideo;
    hub.LcAdDelay = config.lcAdDelay;
    hub.LfAdDelay = config.lfAdDelay;
    hub.PreLfAdDelay = config.preLfAdDelay;
    hub.LsAdDelay = config.lsAdDelay;
    hub.RateCoins = config.rateCoins;
    hub.ShareCoins = config.shareCoins;
    // Added after the hub's fields are filled, so the configured starting values are already in
    // place when the reader joins the object.
    object.AddComponent<XMLReader>();
    auto& ads = object.AddComponent<AdController>();
    ads.NetworkBInterstitialUnitID = config.networkBInterstitialUnitID;
    ads.NetworkBRewardedUnitID = config.networkBRewardedUnitID;
    ads.NetworkCGameID = config.networkCGameID;
    ads.NetworkAAppKey = config.networkAAppKey;
    ads.NetworkCRewardedPlacementId = config.networkCRewardedPlacementId;
    object.AddComponent<CallbacksController>();
    return hub;
}

}  // namespace redline
