/*
 * Assembles the menu scene around one MenuManager, in an order that matters. The manager comes
 * first because the builders wire themselves to it, and the garage content and bikes come before
 * the garage page that takes them. The pages are completed before their entrances look up parts by
 * name, and the overlays follow the pages on the canvas.
 */
#include "scenes/menu_scene.h"

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "scenes/engagement/menu_engagement.h"
#include "scenes/interface_sound.h"
#include "scenes/menu/garage_bikes.h"
#include "scenes/menu/garage_content.h"
#include "scenes/menu/garage_page.h"
#include "scenes/menu/level_page.h"
#include "scenes/menu/main_menu_page.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/name_pop_up.h"
#include "scenes/menu/page_entrances.h"
#include "scenes/menu/settings_page.h"
#include "scenes/menu/store_page.h"
#include "scenes/profile_notice_panel.h"

namespace redline {

using namespace MenuWidgets;

namespace {

GameObject& ExtraPanel(Transform& canvas) {
    Image& panel = Panel(canvas, "ExtraPanel", {0, 250}, {700, 70}, kPanel);
    Label(panel.transform(), "Label", "", {0, 0}, {680, 70}, 24, kText);
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

}  // namespace

void BuildMenuScene(Scene&, RaceSession& session) {
    auto& menu = GameObject::Create("MenuManager").AddComponent<MenuManager>();
    menu.session = &session;
    const GarageContent& garage = LoadGarageContent();
    GameObject& bikes = BuildGarageBikes(menu, garage.looks);

    GameObject& canvasObject = Canvas("Canvas");
    Transform& canvas = canvasObject.transform();
    // The position in this list is the page number, so it must follow the Menu enum, which indexes
    // it below. A braced list is evaluated left to right, so the pages are also built in this
    // order.
    menu.AllMenus = {
        BuildMainMenuPage(canvas, menu), BuildGaragePage(canvas, menu, garage, bikes),
        BuildLevelPage(canvas, menu),    BuildStorePage(canvas, menu, garage.prices),
        BuildSettingsPage(canvas, menu),
    };
    for (const Ref<GameObject>& page : menu.AllMenus) AddPageEntrance(*page);
    menu.ExtraPanel = ExtraPanel(canvas);
    BuildMenuEngagement(menu.AllMenus[static_cast<int>(Menu::MainMenu)]->transform(),
                        menu.AllMenus[static_cast<int>(Menu::Store)]->transform());
    BuildNamePopUp(canvas, menu);
    // Stays after everything else on the canvas, because the notice is drawn on top only as the
    // last child.
    BuildProfileNotice(canvasObject);
    BuildInterfaceSound();
}

}  // namespace redline
