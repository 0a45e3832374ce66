/*
 * Copies a button's settings and events but not its holds, and works out whether it can be used.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

namespace redline {

Button::Button(const Button& other)
    : Component(other),
      interactable(other.interactable),
      disabledColor(other.disabledColor),
      onClick(other.onClick),
      onPointerDown(other.onPointerDown),
      onPointerUp(other.onPointerUp) {}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the button's own object, so a group there counts too; disabled groups are passed
    // over.
    for (const GameObject* o = &gameObject(); o; o = o->parentObject())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace redline
