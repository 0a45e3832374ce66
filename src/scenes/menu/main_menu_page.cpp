/*
 * Builds the main menu as a hidden page over a mostly transparent backdrop. PageButton handles the
 * moves to other pages, while the name, quick race, more games, leaderboard and achievements
 * buttons call MenuManager methods directly. The coin label, quick race lock and hint are handed
 * to the manager because they change after the page is built.
 */
#include "scenes/menu/main_menu_page.h"

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/page_buttons.h"

namespace redline {

using namespace MenuWidgets;

GameObject& BuildMainMenuPage(Transform& canvas, MenuManager& menu) {
    // The buttons keep to the left: the menu bike stands on the right, seen through the backdrop.
    Image& page = Backdrop(canvas, "MainMenu", {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.35f});
    Transform& p = page.transform();

    Label(p, "Title", "REDLINE", {-300, 250}, {700, 110}, 92, kAccent, TextAnchor::MiddleCenter, true);
    Label(p, "Subtitle", "MOTORBIKE DRAG RACING", {-300, 182}, {700, 40}, 28, kDimText);

    Image& coins = Panel(p, "CoinBadge", {500, 315}, {240, 58}, kPanel);
    Label(coins.transform(), "CoinsCaption", "COINS", {-70, 0}, {90, 58}, 20, kDimText);
    // The "0" is only a starting text; the manager keeps the label so that the balance can be
    // written into it.
    menu.MoneyAvail = Label(coins.transform(), "MoneyAvail", "0", {40, 0}, {140, 58}, 32, kGold,
                            TextAnchor::MiddleRight, true);

    TextButton(p, "showNamePop()", "YOUR NAME", {-500, 315}, {240, 58}, kButton, 24)
        .onClick.AddListener(menu, &MenuManager::showNamePop);

    PageButton(p, menu, Menu::LevelSelection, "PLAY", {-300, 75}, {440, 90}, kAccent, 40);

    Button& quick = TextButton(p, "enableQuickrace()", "QUICK RACE", {-300, -30}, {440, 80});
    quick.onClick.AddListener(menu, &MenuManager::enableQuickrace);
    Image& lock = Panel(quick.transform(), "QuicRacekLock", {170, 0}, {84, 40}, kGold);
    // The badge lies on the button's right end, from 128 to 212 of its half-width of 220. Without
    // this line it would swallow taps there; as it is, enableQuickrace runs even while the badge
    // shows.
    lock.raycastTarget = false;
    Label(lock.transform(), "Label", "LOCKED", {0, 0}, {84, 40}, 16, kBackdrop, TextAnchor::MiddleCenter,
          true);
    menu.QuicRacekLock = lock.gameObject();

    // The hint stands beside the quick race button, whose right edge is at -80, and starts at 50,
    // so showing it covers no button.
    Image& hint = Panel(p, "quickText", {240, -30}, {380, 80}, kPanel);
    Label(hint.transform(), "Label", "Win 10 levels to open quick race", {0, 0}, {360, 80}, 22, kGold);
    hint.gameObject().SetActive(false);
    menu.quickText = hint.gameObject();

    PageButton(p, menu, Menu::BikeSelection, "GARAGE", {-300, -125}, {440, 80});
    // These two share the width of the buttons above: they span -520 to -310 and -290 to -80,
    // against -520 to -80 for a 440-wide button at -300.
    PageButton(p, menu, Menu::Store, "STORE", {-415, -220}, {210, 68}, kButton, 26);
    PageButton(p, menu, Menu::Settings, "SETTINGS", {-185, -220}, {210, 68}, kButton, 26);

    TextButton(p, "moreGames()", "MORE GAMES", {-400, -315}, {260, 54}, kPanel, 22)
        .onClick.AddListener(menu, &MenuManager::moreGames);
    TextButton(p, "ShowLeaderBoard()", "LEADERBOARD", {0, -315}, {260, 54}, kPanel, 22)
        .onClick.AddListener(menu, &MenuManager::ShowLeaderBoard);
    TextButton(p, "ShowAchievements()", "ACHIEVEMENTS", {400, -315}, {260, 54}, kPanel, 22)
        .onClick.AddListener(menu, &MenuManager::ShowAchievements);

    page.gameObject().SetActive(false);
    return page.gameObject();
}

}  // namespace redline
