#pragma once
// The levels of content/levels.json, read with checks: a problem gives one error line naming the
// file, the level and the field, and the field keeps its built-in value, the shipped level's. The
// list's length is the game's level count; an unusable file or list gives the shipped levels, from
// the copy built into the program. Each level's opponent must be one of bikes.json's.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "race_flow/content/level_record.h"

namespace redline {

class LevelContent {
  public:
    // A level button reads its number from a two-digit name ("Level (42)").
    static constexpr int kMaxLevels = 99;
    static constexpr const char* kFileName = "levels.json";
    // Real drag distances only: an eighth and a quarter of a mile.
    static constexpr float kEighthMile = 201;   // m
    static constexpr float kQuarterMile = 402;  // m

    std::vector<LevelRecord> levels;  // level n at n - 1; 1 to kMaxLevels entries
    std::vector<std::string> errors;

    [[nodiscard]] static LevelContent Load(std::string_view file = kFileName);
    [[nodiscard]] static LevelContent Read(const nlohmann::json& document, const std::string& file);

    // The game's levels, read once per content folder.
    [[nodiscard]] static const LevelContent& Shared();
    // How many levels the game has: the length of the shared list.
    [[nodiscard]] static int Count();

    // The shipped levels.json, read once from the copy built into the program.
    [[nodiscard]] static const LevelContent& BuiltIn();
    // Shipped level `number`; past the shipped list, the last shipped level under that number.
    [[nodiscard]] static LevelRecord BuiltInLevel(int number);
    // Countdown styles a level may name.
    [[nodiscard]] static bool IsNumeralStyle(std::string_view name);
};

}  // namespace redline
