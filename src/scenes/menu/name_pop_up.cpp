/*
 * Puts an input field and a save button on a card over a shade, and gives the manager references
 * to the field and to the shade, which is the object to activate when the pop-up is wanted.
 */
#include "scenes/menu/name_pop_up.h"

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

using namespace MenuWidgets;

namespace {
constexpr int kNameCharacters = 16;
}

GameObject& BuildNamePopUp(Transform& canvas, MenuManager& menu) {
    Image& shade = Backdrop(canvas, "NamePop", kShade);
    Image& card = Panel(shade.transform(), "Card", {0, 0}, {700, 340}, kCard);
    Transform& c = card.transform();
    Label(c, "Title", "YOUR NAME", {0, 115}, {640, 60}, 40, kAccent, TextAnchor::MiddleCenter, true);

    Image& box = Panel(c, "NameText", {0, 10}, {520, 72}, kBackdrop);
    auto& field = box.gameObject().AddComponent<InputField>();
    field.characterLimit = kNameCharacters;
    // The label is 490 wide in a box of 520, so the typed text keeps 15 units clear of each end.
    field.textComponent =
        Label(box.transform(), "NameLabel", "", {0, 0}, {490, 72}, 32, kText, TextAnchor::MiddleLeft);
    menu.NameText = field;

    TextButton(c, "SaveName()", "SAVE", {0, -110}, {240, 70}, kGo, 30)
        .onClick.AddListener(menu, &MenuManager::SaveName);
    shade.gameObject().SetActive(false);
    menu.NamePop = shade.gameObject();
    return shade.gameObject();
}

}  // namespace redline
