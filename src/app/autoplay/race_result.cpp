#include "app/autoplay/race_result.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace redline {
namespace {

nlohmann::json Seconds(const std::optional<double>& t) {
    if (!t) return nullptr;
    return std::round(*t * 1000) / 1000;  // ms are all a reader needs
}

}  // namespace

std::string_view RaceResult::GradeName(ShiftType grade) {
    switch (grade) {
        case ShiftType::EarlyShift:
            return "EarlyShift";
        case ShiftType::GoodShift:
            return "GoodShift";
        case ShiftType::PerfectShift:
            return "PerfectShift";
        case ShiftType::LateShift:
            return "LateShift";
    }
    return "EarlyShift";
}

nlohmann::json RaceResult::ToJson() const {
    nlohmann::json grades = nlohmann::json::array();
    for (ShiftType g : shiftGrades) grades.push_back(GradeName(g));
    return {
        {"level", level},
        {"bike", bike},
        {"policy", ShiftPolicies::NameOf(policy)},
        {"won", won},
        {"start_grade", startGrade ? nlohmann::json(GradeName(*startGrade)) : nlohmann::json(nullptr)},
        {"shift_grades", grades},
        {"perfect_shifts", perfectShifts},
        {"perfect_start", perfectStart},
        {"player_time", Seconds(playerTime)},
        {"opponent_time", Seconds(opponentTime)},
        {"coins", coins},
        {"levels_unlocked", levelsUnlocked},
    };
}

}  // namespace redline
