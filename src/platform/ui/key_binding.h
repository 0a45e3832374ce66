#pragma once
// Lets a keyboard key work a button: on the key's down the button on this object is pressed, on its
// up released and clicked, exactly as a tap would do, so game code never reads the key itself.
// Several buttons may share a key (Space works the accelerator before the launch and the shift
// button after it): only those active and usable when the key goes down react.
// Bindings do nothing while a text field takes typing.

#include "platform/engine/component.h"
#include "platform/engine/input.h"

namespace redline {

class KeyBinding : public Component {
  public:
    Key key = Key::Space;

    KeyBinding() = default;
    explicit KeyBinding(Key k) : key(k) {}
    KeyBinding(const KeyBinding&) = default;

    void OnEnable() override;
    // A press it holds ends without an up or a click, as a tap's does when its button is hidden.
    void OnDisable() override;
};

}  // namespace redline
