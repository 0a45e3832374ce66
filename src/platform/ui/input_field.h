#pragma once
// A one-line text field. A tap focuses it; typed text, the Backspace key and the Return key go to
// the focused field through UIEventSystem. Editing ends on Return, on a tap elsewhere, or when the
// field is hidden, and then onEndEdit runs with the text.

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace redline {

class InputField : public Component {
  public:
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool interactable = true;
    Ref<Text> textComponent;  // the label that shows the text, if any
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Cut to the limit and shown on the label; onValueChanged when the text changed.
    void SetText(std::string text);
    // Appends what fits of UTF-8 text; control characters are dropped.
    void Type(std::string_view utf8);
    // Removes the last character.
    void Backspace();

    [[nodiscard]] bool isFocused() const;
    void Focus();
    // Unfocuses and runs onEndEdit; nothing when the field is not focused.
    void EndEdit();

    void OnDisable() override;

  private:
    std::string text_;
};

}  // namespace redline
