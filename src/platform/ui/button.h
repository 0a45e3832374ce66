#pragma once
// A button. A tap sends pointer down, then pointer up, then a click when the pointer is released
// over the same button. Hold-style buttons (accelerator, nitro, horn) listen to down and up; the
// others to the click. Presses come from UIEventSystem (pointer taps, key bindings and the driver's
// direct calls), never from the button itself.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_event.h"

namespace redline {

class Button : public Component {
  public:
    bool interactable = true;
    // Tint the renderer multiplies into the button's image while it cannot be used.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    // Its own flag, active and enabled, and no canvas group above it that turns interaction off.
    [[nodiscard]] bool IsInteractable() const;
    // Held by at least one pointer, key or direct press.
    [[nodiscard]] bool isPressed() const { return holds_ > 0; }

    Button() = default;
    // A copy starts unpressed.
    Button(const Button& other);

  private:
    friend class UIEventSystem;
    int holds_ = 0;
};

}  // namespace redline
