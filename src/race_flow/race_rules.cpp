/*
 * Stateless conversions from race values to label text, opponent slowdown and boss position; the
 * speed and nitro labels screen out non-finite readings first.
 */
#include "race_flow/race_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "race/bike_control.h"

namespace redline {

float OpponentSpeedAfter(ShiftType grade) {
    switch (grade) {
        case ShiftType::GoodShift:
            return 0.98f;
        case ShiftType::PerfectShift:
            return 0.95f;
        default:
            // Early and late grades hold back the player instead, so the opponent keeps its full
            // velocity.
            return 1;
    }
}

std::optional<std::string> GearLabel(int gear) {
    static const std::array<const char*, 6> kLabels = {"N", "1st", "2nd", "3rd", "4th", "5th"};
    if (gear < 0 || gear >= static_cast<int>(kLabels.size())) return std::nullopt;
    return kLabels[gear];
}

std::string SpeedLabel(float speed) {
    // Clamping lets NaN through, and casting NaN to an integer is undefined.
    if (!std::isfinite(speed)) return "0";
    constexpr float kWidest = 1e9f;  // keeps the conversion defined for any finite float
    return std::to_string(static_cast<long long>(std::trunc(std::clamp(speed, -kWidest, kWidest))));
}

float KilometresPerHour(float displaySpeed) {
    constexpr float kKmhPerMetrePerSecond = 3.6f;
    // The division gives m/s first: 10 m/s becomes 36 km/h.
    return displaySpeed / BikeControl::kDisplaySpeedPerMetre * kKmhPerMetrePerSecond;
}

std::string NitroLabel(float powerShift) {
    if (!std::isfinite(powerShift)) return "0%";
    // Rounds to nearest, unlike the speed: 74.6 shows as 75%.
    return std::to_string(std::lround(std::clamp(powerShift, 0.0f, 100.0f))) + "%";
}

std::optional<int> BossIndex(int level) {
    // Level 16 gives 2.
    for (int i = 0; i < static_cast<int>(kBossLevels.size()); ++i)
        if (kBossLevels[i] == level) return i;
    return std::nullopt;
}

}  // namespace redline
