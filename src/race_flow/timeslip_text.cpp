/*
 * Turns race figures into the words and numbers of the timeslip. Optional figures fall back to
 * kNone here, so callers need not test them. NewBest returns an empty string instead, which lets
 * its caller hide the line.
 */
#include "race_flow/timeslip_text.h"

#include <fmt/format.h>

#include <cmath>

namespace redline::TimeslipText {

std::string Seconds(float seconds) {
    return fmt::format("{:.3f} s", seconds);
}

std::string Seconds(std::optional<float> seconds) {
    // The dereferenced float picks the other overload, so this does not call itself.
    return seconds ? Seconds(*seconds) : kNone;
}

std::string Speed(std::optional<float> kmh) {
    return kmh ? fmt::format("{:.1f} km/h", *kmh) : kNone;
}

std::string Offset(float rpm) {
    // The sign is chosen after rounding: 119.6 gives +120, while 0.4 gives a plain 0.
    const long whole = std::lround(rpm);
    return fmt::format("{}{} rpm", whole > 0 ? "+" : "", whole);
}

const char* Grade(ShiftType grade) {
    switch (grade) {
        case ShiftType::EarlyShift:
            return "EARLY";
        case ShiftType::GoodShift:
            return "GOOD";
        case ShiftType::PerfectShift:
            return "PERFECT";
        case ShiftType::LateShift:
            return "LATE";
    }
    return "?";
}

std::string Start(std::optional<ShiftType> grade, std::optional<float> offsetRPM) {
    if (!grade) return kNone;
    std::string text = Grade(*grade);
    if (offsetRPM) text += " " + Offset(*offsetRPM);
    return text;
}

std::string Shifts(const std::vector<ShiftRecord>& shifts) {
    if (shifts.empty()) return kNone;
    std::string text;
    for (const ShiftRecord& s : shifts) {
        if (!text.empty()) text += "\n";
        text += fmt::format("{}-{} {} {}", s.fromGear, s.fromGear + 1, Grade(s.grade), Offset(s.offsetRPM));
    }
    return text;
}

std::string Margin(const RaceFigures& figures) {
    std::optional<redline::Margin> margin = MarginOf(figures);
    if (!margin) return kNone;
    // The finish trigger decided the race; the timing only says by how much.
    const char* outcome = figures.LevelCompleted ? "WON BY" : "LOST BY";
    // The words carry the sign, so the number is made positive: a margin of -0.1 s in a lost race
    // reads LOST BY 0.100 s.
    return fmt::format("{} {}{}", outcome, margin->atLeast ? "MORE THAN " : "",
                       Seconds(std::fabs(margin->seconds)));
}

std::string NewBest(const RaceFigures& figures) {
    // A first best has no earlier time to name, so it gives no line either.
    if (!figures.newBest || !figures.previousBest) return "";
    return "NEW BEST! (was " + Seconds(*figures.previousBest) + ")";
}

}  // namespace redline::TimeslipText
