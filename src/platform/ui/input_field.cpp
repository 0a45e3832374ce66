/*
 * Edits UTF-8 text by whole characters. Type and Backspace work out the new text and pass it to
 * SetText, the one place that changes text_ and reports it. Focus is kept by UIEventSystem, not by
 * the field.
 */
#include "platform/ui/input_field.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_event_system.h"

namespace redline {
namespace {
// Continuation bytes have the form 10xxxxxx; counting the other bytes counts characters.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

// The first `limit` characters of s.
std::string_view Cut(std::string_view s, std::size_t limit) {
    std::size_t seen = 0;
    // Stops where character limit + 1 starts: "aéb" with limit 2 is cut at byte 3, keeping both
    // bytes of é.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && seen++ == limit) return s.substr(0, i);
    return s;
}
}  // namespace

void InputField::SetText(std::string text) {
    if (characterLimit > 0) text = std::string(Cut(text, std::size_t(characterLimit)));
    // Comes before the equality test, so the label is brought into line even when the text is
    // unchanged.
    if (textComponent) textComponent->text = text;
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    std::string typed;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    if (characterLimit > 0) {
        std::size_t have = CountCharacters(text_);
        // The comparison keeps the unsigned subtraction from wrapping when the text already
        // exceeds the limit.
        std::size_t room = have >= std::size_t(characterLimit) ? 0 : std::size_t(characterLimit) - have;
        typed = std::string(Cut(typed, room));
    }
    if (!typed.empty()) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    SetText(text_.substr(0, end));
}

bool InputField::isFocused() const {
    auto* events = Engine::exists() ? Engine::current().FindSystem<UIEventSystem>() : nullptr;
    return events && events->focusedField() == this;
}

void InputField::Focus() {
    UIEventSystem::Current().SetFocus(this);
}

void InputField::EndEdit() {
    // Without this check, hiding an unfocused field would take the focus from another one.
    if (!isFocused()) return;
    UIEventSystem::Current().SetFocus(nullptr);
}

void InputField::OnDisable() {
    EndEdit();
}

}  // namespace redline
