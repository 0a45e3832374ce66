#include "scenes/menu/store_page.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/page_buttons.h"

namespace redline {

using namespace MenuWidgets;

GameObject& BuildStorePage(Transform& canvas, MenuManager& menu) {
    Image& page = Backdrop(canvas, "Store", {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.92f});
    Transform& p = page.transform();
    Label(p, "Title", "STORE", {0, 290}, {900, 70}, 52, kText, TextAnchor::MiddleCenter, true);
    Image& card = Panel(p, "Card", {0, 20}, {860, 380}, kPanel);
    Label(card.transform(), "Heading", "NOT ENOUGH COINS?", {0, 130}, {800, 60}, 38, kGold,
          TextAnchor::MiddleCenter, true);
    Label(card.transform(), "Body",
          "Every win pays the level's reward, and each perfect shift or\n"
          "perfect start pays 100 coins more. A level you have already\n"
          "won pays again when you beat it again.",
          {0, 0}, {800, 180}, 26, kText);
    Label(card.transform(), "Hint", "Replay an open level to earn the coins for your next bike.", {0, -130},
          {800, 40}, 22, kDimText);
    PageButton(p, menu, Menu::LevelSelection, "PLAY A LEVEL", {0, -250}, {340, 70}, kAccent, 30);
    BackButton(p, menu);
    page.gameObject().SetActive(false);
    return page.gameObject();
}

}  // namespace redline
