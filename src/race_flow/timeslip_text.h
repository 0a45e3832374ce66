#pragma once
// How the timeslip's figures read on the race's end pages and on the result page.

#include <optional>
#include <string>
#include <vector>

#include "race/shift_type.h"
#include "race_flow/race_figures.h"

namespace redline {

namespace TimeslipText {

inline constexpr const char* kNone = "-";  // a figure the bike did not reach

[[nodiscard]] std::string Seconds(float seconds);                 // "10.391 s"
[[nodiscard]] std::string Seconds(std::optional<float> seconds);  // or "-"
[[nodiscard]] std::string Speed(std::optional<float> kmh);        // "152.3 km/h" or "-"
[[nodiscard]] std::string Offset(float rpm);                      // "+120 rpm", "-80 rpm"
[[nodiscard]] const char* Grade(ShiftType grade);                 // "PERFECT"
// The start: "PERFECT +120 rpm", or "-" when the bike was not graded.
[[nodiscard]] std::string Start(std::optional<ShiftType> grade, std::optional<float> offsetRPM);
// Every upshift: "1-2 PERFECT +40 rpm" on a line each, or "-" when there were none.
[[nodiscard]] std::string Shifts(const std::vector<ShiftRecord>& shifts);
// "WON BY 0.102 s", "LOST BY 0.100 s", "WON BY MORE THAN 1.550 s", or "-" before the finish.
[[nodiscard]] std::string Margin(const RaceFigures& figures);
// "NEW BEST! (was 10.502 s)", or empty when the race set no new best over an earlier one.
[[nodiscard]] std::string NewBest(const RaceFigures& figures);

}  // namespace TimeslipText

}  // namespace redline
