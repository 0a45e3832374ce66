/*
 * Types text into a label by showing a growing prefix, cut only at UTF-8 character ends.
 */
#include "frontend/effects/text_typer.h"

#include "platform/ui/text.h"

namespace redline {
namespace {
// End of the UTF-8 character that starts at `at`.
std::size_t NextCharacterEnd(const std::string& text, std::size_t at) {
    // Continuation bytes have the form 10xxxxxx and are stepped over: a two-byte character at 0
    // ends at 2.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end;
}
}  // namespace

Routine TypeText(Ref<Text> label, std::string text, float waitSeconds) {
    std::size_t shown = 0;
    while (shown < text.size()) {
        shown = NextCharacterEnd(text, shown);
        // Tested again after every wait, since the label can go away while the routine is
        // suspended.
        if (!label) co_return;
        label->text = text.substr(0, shown);
        co_await WaitForSeconds{waitSeconds};
    }
}

}  // namespace redline
