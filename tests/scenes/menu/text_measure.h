#pragma once
// Widths of label texts in the interface font (DejaVu Sans, the font the window draws with), at
// one design unit per pixel of font size, so layout tests can tell whether a text fits its label.

#include <string_view>

namespace redline::testing {

// Width in design units of one line of `text` at `fontSize`; negative when the font cannot be read.
[[nodiscard]] float TextWidth(std::string_view text, int fontSize, bool bold);

}  // namespace redline::testing
