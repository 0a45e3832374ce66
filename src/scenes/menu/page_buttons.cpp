/*
 * Makes buttons that send a page number to the manager's ShowMenu; the back button is one of them
 * with its target, place and key fixed.
 */
#include "scenes/menu/page_buttons.h"

#include <string>

#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/key_binding.h"

namespace redline {

Button& PageButton(Transform& parent, MenuManager& menu, Menu page, const char* label, Vector2 position,
                   Vector2 size, Color color, int fontSize) {
    // One number goes into both the object name and the call. Page entrances look buttons up by
    // these names, so renumbering Menu means changing their table too.
    int number = static_cast<int>(page);
    Button& button = MenuWidgets::TextButton(parent, "ShowMenu(" + std::to_string(number) + ")", label,
                                             position, size, color, fontSize);
    button.onClick.AddListener(menu, [number](MenuManager& m) { m.ShowMenu(number); });
    return button;
}

Button& BackButton(Transform& page, MenuManager& menu) {
    Button& back =
        PageButton(page, menu, Menu::MainMenu, "BACK", {-530, -315}, {180, 60}, MenuWidgets::kButton, 26);
    back.gameObject().AddComponent<KeyBinding>(Key::Escape);
    return back;
}

}  // namespace redline
