#pragma once
// What one bot race gives: the JSON object `redline --autoplay --json` prints.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/shift_policy.h"
#include "race/shift_type.h"

namespace redline {

struct RaceResult {
    int level = 1;
    int bike = 1;
    ShiftPolicy policy = ShiftPolicy::Perfect;
    bool won = false;
    std::optional<ShiftType> startGrade;
    std::vector<ShiftType> shiftGrades;  // graded upshifts, in order
    int perfectShifts = 0;               // as the race controller counted them
    bool perfectStart = false;
    std::optional<double> playerTime;    // s from the launch to the finish line
    std::optional<double> opponentTime;  // s; none when the opponent had not finished
    int coins = 0;                       // the profile's coins after the result page
    int levelsUnlocked = 0;              // the profile's LevelsUnlocked after the result page
    int fixedSteps = 0;                  // physics steps the race ran
    // A simulated person's race: their timing error's standard deviation (s) and the run's seed.
    std::optional<double> timingSD;
    std::uint64_t seed = 0;

    [[nodiscard]] nlohmann::json ToJson() const;
    // Read back what ToJson wrote (the matrix's worker processes send their races so); none when
    // the object is not one.
    [[nodiscard]] static std::optional<RaceResult> FromJson(const nlohmann::json& j);
    [[nodiscard]] static std::string_view GradeName(ShiftType grade);
};

}  // namespace redline
