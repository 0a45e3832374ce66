/*
 * Builds the store page around a StoreOffer component, which gets the coin amount, the prices, the
 * video button and the two labels that start empty. The fixed texts are written here once, and two
 * page buttons lead away from the page.
 */
#include "scenes/menu/store_page.h"

#include "frontend/menu/store_offer.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/page_buttons.h"
#include "services/service_config.h"

namespace redline {

using namespace MenuWidgets;

GameObject& BuildStorePage(Transform& canvas, MenuManager& menu, const std::vector<int>& prices) {
    // Keeps the usual backdrop colour but lowers its alpha to 0.92, so a little of what lies
    // behind shows through.
    Image& page = Backdrop(canvas, "Store", {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.92f});
    Transform& p = page.transform();
    auto& offer = page.gameObject().AddComponent<StoreOffer>();
    // Set before the video button is made, because the button's words read this amount once;
    // changing it later does not change them.
    offer.VideoCoins = ServiceConfig::Get().storeVideoCoins;
    offer.CarPrices = prices;
    Label(p, "Title", "STORE", {0, 290}, {900, 70}, 52, kText, TextAnchor::MiddleCenter, true);

    Image& card = Panel(p, "Card", {0, 35}, {900, 430}, kPanel);
    Transform& c = card.transform();
    Label(c, "Heading", "NOT ENOUGH COINS?", {0, 170}, {840, 56}, 38, kGold, TextAnchor::MiddleCenter, true);
    Label(c, "VideoText", "Watch a video to the end and the coins are yours at once.", {0, 115}, {840, 40},
          24, kText);
    Button& watch =
        TextButton(c, "WatchVideo()", "WATCH A VIDEO: +" + std::to_string(offer.VideoCoins) + " COINS",
                   {0, 45}, {540, 80}, kGo, 30);
    watch.onClick.AddListener(offer, &StoreOffer::WatchVideo);
    offer.WatchVideoButton = watch;
    offer.NextBikePrice =
        Label(c, "NextBikePrice", "", {0, -45}, {840, 44}, 28, kText, TextAnchor::MiddleCenter, true);
    offer.CoinsMissing = Label(c, "CoinsMissing", "", {0, -92}, {840, 40}, 26, kGold);
    Label(c, "Body",
          "Every win pays the level's reward, and each perfect shift or perfect start\n"
          "pays 100 coins more. A level you have already won pays again.",
          {0, -162}, {840, 70}, 22, kDimText);

    // Its name comes out as "ShowMenu(2)", which the store's entrance looks up, as it does "Card",
    // "Title" and the back button's "ShowMenu(0)".
    PageButton(p, menu, Menu::LevelSelection, "PLAY A LEVEL", {0, -250}, {340, 70}, kAccent, 30);
    BackButton(p, menu);
    page.gameObject().SetActive(false);
    return page.gameObject();
}

}  // namespace redline
