#pragma once
// A decimal number that must fill the whole text, read the same everywhere: the browser build's
// libc++ has no std::from_chars for floating point.

#include <optional>
#include <string_view>

namespace redline {

// Nothing when `text` is empty, has anything before or after the number, or is no number.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

}  // namespace redline
