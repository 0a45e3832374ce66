#pragma once
// The player's controls as the race takes them. A button, a key, a bot's tap and a replay all end
// in the same RaceControl, stamped with the fixed step it takes effect in, so a race run again
// from its inputs runs the same steps to the last bit.

#include <cstdint>
#include <optional>
#include <string_view>

namespace redline {

enum class RaceControl : std::uint8_t {
    RevOn,      // accelerator pressed (before the launch)
    RevOff,     // accelerator released
    Shift,      // shift button tapped
    NitroOn,    // nitro button pressed
    NitroOff,   // nitro button released
    FillNitro,  // the rewarded video filled the tank
};
inline constexpr int kRaceControlCount = 6;

struct RaceInput {
    // The 0-based index, counted from the scene load, of the fixed step that first runs with it:
    // a control taken between steps N - 1 and N, or at the start of step N, is stamped N.
    std::uint32_t step = 0;
    RaceControl control = RaceControl::Shift;

    friend bool operator==(const RaceInput&, const RaceInput&) = default;
};

[[nodiscard]] std::string_view NameOf(RaceControl control);
[[nodiscard]] std::optional<RaceControl> RaceControlFrom(std::uint8_t code);

}  // namespace redline
