/*
 * Parses a number strictly, with strtod in the browser build and from_chars elsewhere. Both
 * branches require the parser to stop exactly at the end of the text.
 */
#include "platform/engine/parse_number.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace redline {

std::optional<double> ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
#if defined(__EMSCRIPTEN__)
    // strtod takes what from_chars refuses: leading blanks, a plus sign, hexadecimal.
    const char first = text.front();
    // Letters i and n pass so that inf and nan still reach strtod.
    if (first != '-' && first != '.' && (first < '0' || first > '9') && first != 'i' && first != 'n')
        return std::nullopt;
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
#else
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12abc" parsing succeeds but ends after "12", so the end check refuses it.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace redline
