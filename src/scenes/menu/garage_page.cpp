/*
 * Builds the garage page as a hidden tree of widgets around one BikeSelection component. The parts
 * that depend on the chosen bike are stored in that component's fields, and the arrows, buy, race
 * and help buttons call its methods. The spec texts and prices come from the garage content, the
 * 3D models from the parent passed in.
 */
#include "scenes/menu/garage_page.h"

#include <string>

#include "frontend/garage/bike_selection.h"
#include "frontend/garage/specs_values.h"
#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/page_buttons.h"

namespace redline {

using namespace MenuWidgets;

namespace {

// Adds a fixed caption with an empty value label under it, and returns only the value label, the
// part that SpecsValues has to reach.
Text& Figure(Transform& panel, const char* caption, const char* name, float x) {
    Label(panel, std::string(name) + " caption", caption, {x, 5}, {180, 30}, 18, kDimText);
    return Label(panel, name, "", {x, -30}, {180, 40}, 28, kText, TextAnchor::MiddleCenter, true);
}

// Builds the panel of one bike, with `bike` counted from 1 for the name. The labels stay empty
// here: the component receives both the labels and the strings that belong in them.
GameObject& SpecsPanel(Transform& page, int bike, const BikeSpecs& specs) {
    Image& panel = Panel(page, "Specs (" + std::to_string(bike) + ")", {0, -190}, {820, 150}, kPanel);
    Transform& t = panel.transform();
    auto& values = panel.gameObject().AddComponent<SpecsValues>();
    values.CarNameText =
        Label(t, "CarNameText", "", {0, 48}, {800, 44}, 34, kGold, TextAnchor::MiddleCenter, true);
    // The four columns stand 200 units apart and are 180 wide, so they reach from -390 to 390 and
    // fit the 820-wide panel with gaps of 20.
    values.PowerText = Figure(t, "POWER", "PowerText", -300);
    values.AccelText = Figure(t, "0-100", "AccelText", -100);
    values.SpeedText = Figure(t, "TOP SPEED", "SpeedText", 100);
    values.GripText = Figure(t, "GRIP", "GripText", 300);
    values.CarName = specs.CarName;
    values.Power = specs.Power;
    values.Accel = specs.Accel;
    values.Speed = specs.Speed;
    values.grip = specs.grip;
    // All spec panels share one position, so each starts hidden to keep them from showing on top
    // of each other.
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// Builds the help card on a full-page shade. The shade itself is returned, so hiding that one
// object removes the card and frees the page under it for taps.
GameObject& HelpPopUp(Transform& page, BikeSelection& garage) {
    Image& shade = Backdrop(page, "StaringHelpPopUp", kShade);
    Image& card = Panel(shade.transform(), "Card", {0, 0}, {760, 380}, kCard);
    Transform& c = card.transform();
    Label(c, "Title", "YOUR GARAGE", {0, 130}, {700, 60}, 40, kAccent, TextAnchor::MiddleCenter, true);
    Label(c, "Body",
          "Step through the bikes with the arrows.\n"
          "Win races to earn coins and buy faster bikes,\n"
          "then tap RACE to ride the bike on show.",
          {0, 20}, {700, 140}, 24, kText);
    TextButton(c, "CloseHelp()", "GOT IT", {0, -120}, {240, 70}, kAccent, 30)
        .onClick.AddListener(garage, &BikeSelection::CloseHelp);
    shade.gameObject().SetActive(false);
    return shade.gameObject();
}

}  // namespace

GameObject& BuildGaragePage(Transform& canvas, MenuManager& menu, const GarageContent& content,
                            GameObject& bikesParent) {
    // No backdrop: the garage bike stands in the middle of the screen.
    GameObject& page = Cover(canvas, "BikeSelection");
    Transform& p = page.transform();
    auto& garage = page.AddComponent<BikeSelection>();
    // The session is taken from the menu at this moment, so the manager must have it before the
    // page is built.
    garage.session = menu.session;
    garage.BikesParent = bikesParent;
    // Prices, spec panels and the children of `bikesParent` must keep the same bike order: the
    // third bike is entry 2 in each.
    garage.CarPrices = content.prices;

    Image& top = Panel(p, "TopBar", {0, 315}, {1280, 90}, kPanel);
    Label(top.transform(), "Title", "GARAGE", {-480, 0}, {300, 90}, 44, kText, TextAnchor::MiddleCenter,
          true);
    Label(top.transform(), "CoinsCaption", "COINS", {400, 0}, {100, 90}, 20, kDimText);
    garage.MoneyAvail = Label(top.transform(), "MoneyAvail", "0", {520, 0}, {180, 90}, 34, kGold,
                              TextAnchor::MiddleRight, true);
    garage.BestTime = Label(top.transform(), "BestTime", "", {0, 0}, {520, 90}, 26, kText);

    // The lambdas supply the direction argument: false for the left arrow, true for the right.
    TextButton(p, "UpdateIndex(false)", "<", {-560, 40}, {100, 140}, kButton, 64)
        .onClick.AddListener(garage, [](BikeSelection& g) { g.UpdateIndex(false); });
    TextButton(p, "UpdateIndex(true)", ">", {560, 40}, {100, 140}, kButton, 64)
        .onClick.AddListener(garage, [](BikeSelection& g) { g.UpdateIndex(true); });

    Image& lock = Panel(p, "Lock", {0, 232}, {220, 56}, kAccent);
    Label(lock.transform(), "Label", "LOCKED", {0, 0}, {220, 56}, 28, kText, TextAnchor::MiddleCenter, true);
    garage.Lock = lock.gameObject();

    for (std::size_t i = 0; i < content.specs.size(); ++i)
        garage.AllSpecs.emplace_back(SpecsPanel(p, static_cast<int>(i) + 1, content.specs[i]));

    // The bottom row leaves room for each part: the price spans -360 to -100, the buy button -50
    // to 170 and the race button 280 to 560.
    Image& price = Panel(p, "PricePatch", {-230, -315}, {260, 64}, kPanel);
    Label(price.transform(), "PriceCaption", "PRICE", {-80, 0}, {90, 64}, 20, kDimText);
    garage.PriceText = Label(price.transform(), "PriceText", "", {40, 0}, {160, 64}, 32, kGold,
                             TextAnchor::MiddleRight, true);
    garage.PricePatch = price.gameObject();

    GameObject& buy = Node(p, "BuyButton", {60, -315}, {220, 70});
    TextButton(buy.transform(), "BuyCar()", "BUY", {0, 0}, {220, 70}, kGo, 32)
        .onClick.AddListener(garage, &BikeSelection::BuyCar);
    // The field refers to the holder node, so switching it off takes the button and its label away
    // together.
    garage.BuyButton = buy;

    Button& race = TextButton(p, "GotoLevel()", "RACE", {420, -315}, {280, 76}, kAccent, 38);
    race.onClick.AddListener(garage, &BikeSelection::GotoLevel);
    garage.RaceFace = race.gameObject().GetComponent<Image>();
    // TextButton names its text child "Label", and this lookup depends on that name and on a Text
    // being there, since neither pointer is checked. The rename has to come after the lookup.
    Text& raceLabel = *race.transform().Find("Label")->gameObject().GetComponent<Text>();
    raceLabel.gameObject().name = "RaceLabel";
    garage.RaceLabel = raceLabel;
    // The first colour is the one the button was built with; the second is the plain panel colour
    // for a locked bike.
    garage.RaceColor = kAccent;
    garage.LockedRaceColor = kPanel;
    BackButton(p, menu);

    // Added after the other widgets so that its shade lies over them.
    garage.StaringHelpPopUp = HelpPopUp(p, garage);
    page.SetActive(false);
    return page;
}

}  // namespace redline
