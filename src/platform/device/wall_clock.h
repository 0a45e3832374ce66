#pragma once
// The device's wall clock, and the two text forms the game writes moments in. Every read of the
// wall clock goes through Now(), which honours the sandbox setting "clock.offset_hours" (a number
// of hours, fractions and negatives allowed): the driver moves the clock with it to try a schedule
// days ahead, or a clock set back.
//
// LocalText is the form of a stored local moment: ISO 8601 with the zone's offset,
// "2024-05-01T14:03:22+02:00". It names one instant even in the hour a summer-time change repeats,
// and reads back to the same second. UtcText is the form a push request's "send_after" takes:
// the full English form of a UTC moment, "Wednesday, 01 May 2024 12:03:22 GMT". Both parsers take
// exactly the form written and nothing near it; anything else is nullopt.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace redline {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
  public:
    WallClock() = delete;

    // Now, moved by "clock.offset_hours".
    [[nodiscard]] static WallTime Now();
    // The offset in force, hours; 0 when the setting is absent or not a number.
    [[nodiscard]] static double OffsetHours();

    // Local time of the device with its offset, to the whole second (fractions are cut).
    [[nodiscard]] static std::string LocalText(WallTime t);
    [[nodiscard]] static std::optional<WallTime> ParseLocalText(std::string_view text);

    [[nodiscard]] static std::string UtcText(WallTime t);
    [[nodiscard]] static std::optional<WallTime> ParseUtcText(std::string_view text);

    // (a - b) in fractional hours.
    [[nodiscard]] static double HoursBetween(WallTime a, WallTime b);
    [[nodiscard]] static WallTime AddHours(WallTime t, double hours);
};

}  // namespace redline
