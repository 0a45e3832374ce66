/*
 * Turns a race result into JSON and back, so that it can be printed or passed between processes as
 * text. Policies and grades travel as names, and empty optionals as null. The trip is not exact:
 * times are rounded to milliseconds, and fixedSteps is not written, so it reads back as 0.
 */
#include "app/autoplay/race_result.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace redline {
namespace {

constexpr std::array kGrades{ShiftType::EarlyShift, ShiftType::GoodShift, ShiftType::PerfectShift,
                             ShiftType::LateShift};

// A time of 12.34567 s becomes 12.346; a missing one becomes null, which SecondsFrom turns back
// into none.
nlohmann::json Seconds(const std::optional<double>& t) {
    if (!t) return nullptr;
    return std::round(*t * 1000) / 1000;  // ms are all a reader needs
}

std::optional<ShiftType> GradeNamed(const nlohmann::json& name) {
    if (!name.is_string()) return std::nullopt;
    for (ShiftType g : kGrades)
        if (RaceResult::GradeName(g) == name.get<std::string>()) return g;
    return std::nullopt;
}

std::optional<double> SecondsFrom(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    return j.get<double>();
}

}  // namespace

// Both directions depend on these strings: GradeNamed finds a grade by comparing with them, so a
// changed name no longer matches results written earlier.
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
    nlohmann::json j{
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
    // The deviation is stored in whole milliseconds: 0.060 s is written as 60 and read back as
    // 0.06, while 0.0625 s becomes 63 and returns as 0.063.
    if (timingSD) {
        j["timing_sd_ms"] = std::round(*timingSD * 1000);
        j["seed"] = seed;
    }
    return j;
}

// Level and a known policy name are required; other absent fields take defaults. An answer that
// ProcessPool could not parse is a discarded value, not an object, so it gives none here.
std::optional<RaceResult> RaceResult::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("level") || !j.contains("policy") || !j["policy"].is_string())
        return std::nullopt;
    auto policy = ShiftPolicies::FromName(j["policy"].get<std::string>());
    if (!policy) return std::nullopt;
    RaceResult r;
    r.level = j.value("level", 1);
    r.bike = j.value("bike", 1);
    r.policy = *policy;
    r.won = j.value("won", false);
    // A missing key and a null both end as none, because GradeNamed accepts strings only. In the
    // list below, unknown names are dropped, which shortens it.
    r.startGrade = GradeNamed(j.value("start_grade", nlohmann::json()));
    for (const nlohmann::json& g : j.value("shift_grades", nlohmann::json::array()))
        if (auto grade = GradeNamed(g)) r.shiftGrades.push_back(*grade);
    r.perfectShifts = j.value("perfect_shifts", 0);
    r.perfectStart = j.value("perfect_start", false);
    r.playerTime = SecondsFrom(j.value("player_time", nlohmann::json()));
    r.opponentTime = SecondsFrom(j.value("opponent_time", nlohmann::json()));
    r.coins = j.value("coins", 0);
    r.levelsUnlocked = j.value("levels_unlocked", 0);
    if (j.contains("timing_sd_ms") && j["timing_sd_ms"].is_number()) {
        r.timingSD = j["timing_sd_ms"].get<double>() / 1000;
        r.seed = j.value("seed", std::uint64_t{0});
    }
    return r;
}

}  // namespace redline
