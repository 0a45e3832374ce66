/*
 * Builds the settings page in two columns, sound, controls and name on the left and the country on
 * the right, with the shift light and ghost controls along the bottom. Most controls call a method
 * of one SettingsPage component, which in return holds references to the pictures, labels and
 * input field it works with. The flag list, the shift light row and the ghost switch have
 * components of their own. One country table feeds both the flag list and the caption of the large
 * flag, so a country has the same number in both.
 */
#include "scenes/menu/settings_page.h"

#include <array>
#include <string>

#include "frontend/menu/menu_manager.h"
#include "frontend/settings/country_button.h"
#include "frontend/settings/country_selection.h"
#include "frontend/settings/ghost_setting.h"
#include "frontend/settings/picture_caption.h"
#include "frontend/settings/settings_page.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/menu/page_buttons.h"
#include "scenes/menu/shift_light_controls.h"

namespace redline {

using namespace MenuWidgets;

namespace {

// The name is the caption of the large flag and the code is the short text on the list's flag; the
// tint colours both.
struct Country {
    const char* name;
    const char* code;
    Color tint;
};

// Flags of the list, country n at position n - 1 (the profile's SelCountry).
constexpr std::array<Country, 12> kCountries{{
    {"United States", "USA", {0.20f, 0.30f, 0.62f, 1}},
    {"United Kingdom", "GBR", {0.10f, 0.20f, 0.48f, 1}},
    {"Germany", "GER", {0.55f, 0.12f, 0.10f, 1}},
    {"France", "FRA", {0.18f, 0.32f, 0.70f, 1}},
    {"Italy", "ITA", {0.10f, 0.52f, 0.28f, 1}},
    {"Spain", "ESP", {0.78f, 0.18f, 0.12f, 1}},
    {"Brazil", "BRA", {0.12f, 0.58f, 0.25f, 1}},
    {"India", "IND", {0.90f, 0.50f, 0.15f, 1}},
    {"Japan", "JPN", {0.62f, 0.16f, 0.24f, 1}},
    {"Mexico", "MEX", {0.05f, 0.45f, 0.30f, 1}},
    {"Canada", "CAN", {0.82f, 0.10f, 0.12f, 1}},
    {"Australia", "AUS", {0.08f, 0.18f, 0.50f, 1}},
}};

constexpr int kVolumeStep = 10;  // percent a tap

// The flag list and the large flag's caption both take their picture names from here, so country 3
// is "flag_3" in each and the two cannot drift apart.
std::string FlagSprite(int country) {
    return "flag_" + std::to_string(country);
}

// A switch button whose picture the page changes; the caption spells out the picture.
Image& Switch(Transform& page, const char* name, Vector2 position, std::vector<PictureCaption::Entry> states,
              SettingsPage& settings, void (SettingsPage::*toggle)()) {
    // The same object is the button and the picture, so a tap anywhere on the face works the
    // switch. Its label starts empty because the words belong to the entries, one for each
    // picture.
    Image& face = Panel(page, name, position, {360, 72}, kButton);
    face.gameObject().AddComponent<Button>().onClick.AddListener(settings, toggle);
    auto& caption = face.gameObject().AddComponent<PictureCaption>();
    caption.picture = face;
    caption.caption =
        Label(face.transform(), "Label", "", {0, 0}, {360, 72}, 28, kText, TextAnchor::MiddleCenter, true);
    caption.entries = std::move(states);
    return face;
}

// A volume row: "-" and "+" around a label that shows the percentage.
Text& VolumeRow(Transform& page, const char* operation, Vector2 at, SettingsPage& settings,
                void (SettingsPage::*step)(int)) {
    // The sign sets the name, the side and the step together. For MusicVolume at x -330, -1 gives
    // "MusicVolume(-10)" at x -475 and 1 gives "MusicVolume(10)" at x -185.
    for (int sign : {-1, 1}) {
        const std::string name = std::string(operation) + "(" + std::to_string(sign * kVolumeStep) + ")";
        // The listener captures step and sign by value, because it runs long after this loop and
        // its variables are gone.
        TextButton(page, name, sign < 0 ? "-" : "+", {at.x + static_cast<float>(sign) * 145, at.y}, {70, 64},
                   kButton, 34)
            .onClick.AddListener(settings, [step, sign](SettingsPage& s) { (s.*step)(sign * kVolumeStep); });
    }
    // The buttons' inner edges lie 145 - 35 = 110 from the middle and this face reaches 105, which
    // leaves 5 units on each side. It only shows the value, so it takes no taps.
    Image& face = Panel(page, std::string(operation) + "Row", at, {210, 64}, kPanel);
    face.raycastTarget = false;
    return Label(face.transform(), std::string(operation) + "Text", "", {0, 0}, {210, 64}, 24, kText,
                 TextAnchor::MiddleCenter, true);
}

// Lays the flags out in rows of four and gives each a hidden "SELECTED" strip, a CountryButton
// that holds this strip, and a Button that calls it.
CountrySelection& FlagList(Transform& page) {
    GameObject& list = Node(page, "CountrySelection", {300, -70}, {600, 300});
    auto& selection = list.AddComponent<CountrySelection>();
    constexpr int kColumns = 4;
    // A flag is 134 by 84, so each cell leaves a gap of 12 both ways. Four columns take 584 of the
    // list's 600 and three rows take 288 of its 300.
    constexpr Vector2 kCell{146, 96};
    for (int n = 1; n <= static_cast<int>(kCountries.size()); ++n) {
        // Countries count from 1 and the array from 0. The sprite names are pushed in the same
        // order, so CountrySprites also holds country n at n - 1.
        const Country& country = kCountries[n - 1];
        selection.CountrySprites.push_back(FlagSprite(n));
        int column = (n - 1) % kColumns, row = (n - 1) / kColumns;
        // Centres a grid of four columns and three rows. Country 6 has column 1 and row 1 and
        // lands at (-73, 0); country 12 has column 3 and row 2 and lands at (219, -96). A
        // thirteenth would land at y -192, below the list's lower edge at -150, so a fourth row
        // needs new numbers here.
        Vector2 at{(static_cast<float>(column) - 1.5f) * kCell.x, (1.0f - static_cast<float>(row)) * kCell.y};
        Image& flag =
            Panel(list.transform(), "Country (" + std::to_string(n) + ")", at, {134, 84}, country.tint);
        Label(flag.transform(), "Code", country.code, {0, 8}, {134, 40}, 26, kText, TextAnchor::MiddleCenter,
              true);
        Image& check = Panel(flag.transform(), "Check", {0, -30}, {134, 24}, kGold);
        // The strip lies over the lower part of the flag, and a tap on it has to reach the flag's
        // button.
        check.raycastTarget = false;
        Label(check.transform(), "Label", "SELECTED", {0, 0}, {134, 24}, 14, kBackdrop,
              TextAnchor::MiddleCenter, true);
        check.gameObject().SetActive(false);
        auto& button = flag.gameObject().AddComponent<CountryButton>();
        button.Check = check.gameObject();
        flag.gameObject().AddComponent<Button>().onClick.AddListener(button,
                                                                     &CountryButton::SelectThisCountry);
    }
    return selection;
}

}  // namespace

GameObject& BuildSettingsPage(Transform& canvas, MenuManager& menu) {
    Image& backdrop = Backdrop(canvas, "Settings", kBackdrop);
    GameObject& page = backdrop.gameObject();
    Transform& p = page.transform();
    // Added before the controls, since their listeners and the references below are bound to this
    // component.
    auto& settings = page.AddComponent<SettingsPage>();

    Label(p, "Title", "SETTINGS", {0, 300}, {800, 80}, 60, kAccent, TextAnchor::MiddleCenter, true);

    // These names also head the caption entries passed to Switch below. A renamed picture has to
    // change in both places, and the same goes for the control pictures.
    settings.SoundSprites = {"sound_off", "sound_on"};
    settings.SoundButn = Switch(p, "Mute()", {-330, 200},
                                {{"sound_off", "SOUND: OFF", kPanel}, {"sound_on", "SOUND: ON", kButton}},
                                settings, &SettingsPage::Mute);
    settings.MusicVolumeText = VolumeRow(p, "MusicVolume", {-330, 115}, settings, &SettingsPage::MusicVolume);
    settings.EffectsVolumeText =
        VolumeRow(p, "EffectsVolume", {-330, 40}, settings, &SettingsPage::EffectsVolume);

    settings.ControlSprites = {"control_touch", "control_tilt"};
    settings.ControlButn =
        Switch(p, "ChangeControls()", {-330, -45},
               {{"control_touch", "CONTROLS: TOUCH", kButton}, {"control_tilt", "CONTROLS: TILT", kButton}},
               settings, &SettingsPage::ChangeControls);

    Label(p, "NameCaption", "PLAYER NAME (TAP THE BOX, TYPE)", {-330, -120}, {460, 36}, 20, kDimText);
    Image& field = Panel(p, "NameText", {-330, -168}, {360, 60}, kPanel);
    auto& input = field.gameObject().AddComponent<InputField>();
    // The same limit as in the name pop-up; change the two together, or one place will take names
    // that the other cannot.
    input.characterLimit = 16;
    input.textComponent =
        Label(field.transform(), "Text", "", {0, 0}, {340, 60}, 28, kText, TextAnchor::MiddleLeft);
    settings.NameText = input;
    TextButton(p, "SaveName()", "SAVE NAME", {-330, -240}, {360, 64}, kAccent, 28)
        .onClick.AddListener(settings, &SettingsPage::SaveName);

    Label(p, "CountryCaption", "COUNTRY", {300, 230}, {600, 40}, 24, kDimText);
    Image& flag = Panel(p, "Flag", {300, 150}, {300, 96}, kPanel);
    flag.raycastTarget = false;
    auto& flagCaption = flag.gameObject().AddComponent<PictureCaption>();
    flagCaption.picture = flag;
    flagCaption.caption =
        Label(flag.transform(), "Label", "", {0, 0}, {300, 96}, 28, kText, TextAnchor::MiddleCenter, true);
    // Each entry ties a picture name to a caption and a colour, so country 3 adds "flag_3",
    // "Germany" and the German tint.
    for (int n = 1; n <= static_cast<int>(kCountries.size()); ++n)
        flagCaption.entries.push_back({FlagSprite(n), kCountries[n - 1].name, kCountries[n - 1].tint});
    settings.Flag = flag;
    settings.CS = FlagList(p);

    BuildShiftLightControls(p, {310, -280});
    auto& ghost = p.gameObject().AddComponent<GhostSetting>();
    Button& ghostSwitch = TextButton(p, "ToggleGhost()", "", {-250, -315}, {220, 56}, kButton, 22);
    ghostSwitch.onClick.AddListener(ghost, &GhostSetting::ToggleGhost);
    // Relies on TextButton giving its button a child named "Label" that carries a Text; the switch
    // is created without words and the ghost setting gets this Text to work with.
    ghost.Label = ghostSwitch.transform().Find("Label")->gameObject().GetComponent<Text>();
    BackButton(p, menu);
    // The page is hidden only once all its parts are in place.
    page.SetActive(false);
    return page;
}

}  // namespace redline
