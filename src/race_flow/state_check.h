#pragma once
// A 16-bit check of where both bikes of a race are and what their engines do, from the bits of
// their state: any difference in a position, a velocity or the drivetrain, however small, changes
// it (but for one chance in 65536). A replay keeps one per step, so a re-run that parts from the
// recorded race is caught at the step it parts.

#include <cstdint>

namespace redline {

class BikeControl;

// Either bike may be missing (a race set up without one).
[[nodiscard]] std::uint16_t StateCheck(const BikeControl* player, const BikeControl* opponent);

}  // namespace redline
