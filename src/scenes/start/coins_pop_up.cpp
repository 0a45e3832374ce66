/*
 * Builds the pop-up that reports added coins: a canvas with a shade, a card on it and the
 * CoinsAddedPopUp component on the root. The builder stores the card, the two texts and the close
 * button's holder in the component, and both buttons call back into it. The root is marked to
 * survive scene loads, so the pop-up needs building once per run.
 */
#include "scenes/start/coins_pop_up.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_widgets.h"
#include "services/coins_added_pop_up.h"
#include "services/dont_destroy_on_load.h"
#include "services/service_config.h"

namespace redline {

using namespace MenuWidgets;

namespace {
constexpr int kPopUpOrder = 500;  // above the pages, below the loading screen and the adverts
}

CoinsAddedPopUp& BuildCoinsAddedPopUp() {
    GameObject& root = Canvas("CoinsAddedPopUp", kPopUpOrder);
    // Kept before the pop-up hides itself, so that it wakes while its object is still active.
    root.AddComponent<DontDestroyOnLoad>();
    auto& popUp = root.AddComponent<CoinsAddedPopUp>();
    Transform& r = root.transform();
    Backdrop(r, "Shade", kShade);
    Image& card = Panel(r, "PopUp", {0, 0}, {760, 420}, kCard);
    card.sprite = "panel";
    Transform& c = card.transform();
    popUp.PopUp = card.gameObject();
    popUp.Desc =
        Label(c, "Desc", "Coins added!", {0, 120}, {700, 60}, 40, kGold, TextAnchor::MiddleCenter, true);
    popUp.RewardDesc =
        Label(c, "RewardDesc", "", {0, 40}, {700, 60}, 34, kText, TextAnchor::MiddleCenter, true);
    // The amount is written into the button's label once, here; a setting of 200 reads "WATCH A
    // VIDEO FOR 200 MORE". BuildServiceHub gives the hub the same setting, so change the two
    // together.
    const int more = ServiceConfig::Get().rewardToWatchAnotherVideo;
    TextButton(c, "WatchVideoClick()", "WATCH A VIDEO FOR " + std::to_string(more) + " MORE", {0, -110},
               {560, 80}, kGo, 28)
        .onClick.AddListener(popUp, &CoinsAddedPopUp::WatchVideoClick);
    // The component gets this holder rather than the button, so hiding the holder hides the button
    // with it. Centred at (330, 160) and 76 wide, it stays 12 units inside the card's top and
    // right edges.
    GameObject& close = Node(c, "CloseBtn", {330, 160}, {76, 76});
    TextButton(close.transform(), "Close()", "X", {0, 0}, {76, 76}, kAccent, 34)
        .onClick.AddListener(popUp, &CoinsAddedPopUp::Close);
    popUp.CloseBtn = close;
    return popUp;
}

}  // namespace redline
