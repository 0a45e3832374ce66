// Any bytes as the name of a level button ("Level (N)"), a flag ("Country (N)") or a key (the
// driver's `key NAME`). Names come from the scenes and the driver, and reach the profile as
// numbers: each parser must give a number only when its header says so, and that number.
//
// fuzz-links: redline_frontend

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/levels/level_button.h"
#include "frontend/settings/country_button.h"
#include "platform/engine/input.h"

using namespace redline;

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

// The two characters at `prefix`, the second dropped when they hold ")", as a decimal number of
// digits only; nothing otherwise.
std::optional<int> TwoDigitsAt(std::string_view name, std::size_t prefix) {
    if (name.size() <= prefix) return std::nullopt;
    std::string_view digits = name.substr(prefix, 2);
    if (digits.find(')') != std::string_view::npos) digits = digits.substr(0, 1);
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);

    Check(LevelButton::ParseLevelNumber(name) == TwoDigitsAt(name, 7));

    std::optional<int> country = TwoDigitsAt(name, 9);
    if (country && *country < 1) country.reset();
    Check(CountryButton::IndexFromName(name) == country);

    if (std::optional<Key> key = KeyFromName(name)) Check(KeyName(*key) == name);
    return 0;
}
