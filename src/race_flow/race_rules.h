#pragma once
// The race flow's fixed rules: what the dashboard labels show, how a grade moves the two bikes,
// and which levels are boss levels.

#include <array>
#include <optional>
#include <string>

#include "race/shift_type.h"

namespace redline {

// Missed grade (early or late): the player's bike is held back to this share of the opponent's
// velocity.
inline constexpr float kMissedGradeSpeed = 0.95f;

// Share of its velocity the opponent keeps after the player's good or perfect grade; 1 otherwise.
[[nodiscard]] float OpponentSpeedAfter(ShiftType grade);

// "N", "1st" ... "5th" for gears 0 to 5; nothing for other gears (the label keeps its text).
[[nodiscard]] std::optional<std::string> GearLabel(int gear);

// A speed with the fraction dropped; a speed that is not a number shows as 0.
[[nodiscard]] std::string SpeedLabel(float speed);
// km/h of a bike's display speed (BikeControl::speed).
[[nodiscard]] float KilometresPerHour(float displaySpeed);
// The nitro tank, 0 to 100, in whole per cent: "75%".
[[nodiscard]] std::string NitroLabel(float powerShift);

// The boss levels, in the order of the race controller's four boss pop-ups.
inline constexpr std::array<int, 4> kBossLevels{4, 10, 16, 30};

// Position 0..3 of a boss level in the boss pop-up lists; nothing on other levels.
[[nodiscard]] std::optional<int> BossIndex(int level);

}  // namespace redline
