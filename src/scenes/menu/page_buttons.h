#pragma once
// Buttons that open a menu page: named "ShowMenu(N)" after the call they make.

#include "platform/engine/math.h"
#include "race_flow/race_session.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

class Button;
class MenuManager;
class Transform;

Button& PageButton(Transform& parent, MenuManager& menu, Menu page, const char* label, Vector2 position,
                   Vector2 size, Color color = MenuWidgets::kButton, int fontSize = 30);
// "ShowMenu(0)" in the bottom-left corner; the Escape key works it too.
Button& BackButton(Transform& page, MenuManager& menu);

}  // namespace redline
