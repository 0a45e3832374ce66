/*
 * Maps controls to display names and raw codes back to controls, refusing codes outside the enum.
 */
#include "race_flow/race_input.h"

#include <array>

namespace redline {

std::string_view NameOf(RaceControl control) {
    // Entries follow the enum's order, since the control's value is the index.
    static constexpr std::array<std::string_view, kRaceControlCount> kNames{
        "rev on", "rev off", "shift", "nitro on", "nitro off", "nitro filled"};
    const auto index = static_cast<std::size_t>(control);
    return index < kNames.size() ? kNames[index] : "unknown control";
}

std::optional<RaceControl> RaceControlFrom(std::uint8_t code) {
    if (code >= kRaceControlCount) return std::nullopt;
    return static_cast<RaceControl>(code);
}

}  // namespace redline
