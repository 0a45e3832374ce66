/*
 * Turns a levels document into level records by laying each entry over a complete fallback level,
 * so a bad field costs only that field. ReadOver runs the pass: FallbackLevel picks the starting
 * record, ReadLevel replaces its fields, and CheckOpponent settles the opponent last. The
 * fallbacks form a chain, with LastResort behind BuiltIn and BuiltIn behind Read. Errors gather in
 * the content's own list and do not stop the reading.
 */
#include "race_flow/content/level_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "race/content/bike_content.h"

namespace redline {
namespace {

constexpr std::array<std::string_view, 3> kNumeralStyles{"classic", "lights", "neon"};

Vector3 ReadVector(ContentReader& r, std::string_view field, Vector3 fallback) {
    std::vector<float> v = r.Numbers(field, {fallback.x, fallback.y, fallback.z}, -200, 200);
    // A list of another length is refused whole, so a vector never mixes written and fallback
    // parts.
    if (v.size() != 3) {
        r.Fail(field, "expected 3 numbers (x, y, z)");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

// The opponent a level names must be one of bikes.json's; the built-in level's stands in, or the
// first opponent when bikes.json has no such bike either.
void CheckOpponent(ContentReader& r, LevelRecord& level, const LevelRecord& builtIn,
                   const BikeContent& bikes) {
    if (bikes.FindOpponent(level.opponent)) return;
    // The built-in name can be missing too: shipped levels are checked against the built-in bikes,
    // while Read checks against the shared ones. The last choice, front(), needs at least one
    // opponent in `bikes`.
    std::string fallback =
        bikes.FindOpponent(builtIn.opponent) ? builtIn.opponent : bikes.opponents.front().name;
    r.Fail("opponent", "no opponent named \"" + level.opponent + "\" in " + BikeContent::kFileName +
                           "; using \"" + fallback + "\"");
    level.opponent = fallback;
}

LevelRecord ReadLevel(ContentReader r, const LevelRecord& builtIn, const BikeContent& bikes) {
    LevelRecord level = builtIn;
    // The written number is only compared. Position decides, so a third entry that says 5 is
    // reported and stays level 3.
    int number = r.Integer("level", level.number, 1, LevelContent::kMaxLevels);
    if (number != level.number)
        r.Fail("level", "levels must be listed in order; this is level " + std::to_string(level.number));
    // The built-in level's distance, taken before a moved start can change it.
    const float length = level.length();
    level.startZ = r.Number("startZ", level.startZ, -1000, 1000);
    // The default finish moves with the start: startZ 50 on a 201 m level gives 251.
    float finishZ = r.Number("finishZ", level.startZ + length, -1000, 3000);
    float raced = finishZ - level.startZ;
    // Only an exact 201 or 402 passes. On a built-in 201 m level, startZ 10 with finishZ 212 makes
    // 202, so the finish becomes 211.
    if (raced != LevelContent::kEighthMile && raced != LevelContent::kQuarterMile) {
        r.Fail("finishZ", "a race is 201 or 402 m from startZ, this one " +
                              std::to_string(std::lround(raced)) + " m; using " +
                              std::to_string(static_cast<int>(length)) + " m");
        finishZ = level.startZ + length;
    }
    level.finishZ = finishZ;
    ContentReader camera = r.Object("finishCamera");
    level.finishCameraOffset = ReadVector(camera, "offset", level.finishCameraOffset);
    level.finishCameraLookAt = ReadVector(camera, "lookAt", level.finishCameraLookAt);
    std::string numerals = r.String("numerals", level.numerals);
    if (LevelContent::IsNumeralStyle(numerals))
        level.numerals = numerals;
    else
        r.Fail("numerals", "no countdown style \"" + numerals + "\" (classic, lights, neon); using \"" +
                               level.numerals + "\"");
    std::string opponent = r.String("opponent", level.opponent);
    if (opponent.empty())
        r.Fail("opponent", "must name an opponent of bikes.json; using \"" + level.opponent + "\"");
    else
        level.opponent = opponent;
    // Runs even when the name was not changed, because the built-in name itself may be absent from
    // `bikes`.
    CheckOpponent(r, level, builtIn, bikes);
    return level;
}

// Level `number` of `fallback`; past its end, its last level under that number.
LevelRecord FallbackLevel(const LevelContent& fallback, int number) {
    const auto n = static_cast<std::size_t>(number);
    // Needs number >= 1 and a non-empty fallback list. With 10 fallback levels, number 12 copies
    // the tenth and is then renumbered 12.
    LevelRecord level = n <= fallback.levels.size() ? fallback.levels[n - 1] : fallback.levels.back();
    level.number = number;
    return level;
}

// `fallback` stands in for what the document cannot give; opponents are checked against `bikes`.
LevelContent ReadOver(const nlohmann::json& document, const std::string& file, const LevelContent& fallback,
                      const BikeContent& bikes) {
    LevelContent content;
    ContentReader top(file, "document", document, content.errors);
    auto list = document.is_object() ? document.find("levels") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array() || list->empty()) {
        top.Fail("levels", "expected a list of at least one level; using the " +
                               std::to_string(fallback.levels.size()) + " built-in levels");
        content.levels = fallback.levels;
        return content;
    }
    if (list->size() > LevelContent::kMaxLevels)
        top.Fail("levels", "at most " + std::to_string(LevelContent::kMaxLevels) + " levels, got " +
                               std::to_string(list->size()) + "; the rest are left out");
    for (std::size_t i = 0; i < list->size() && i < LevelContent::kMaxLevels; ++i) {
        int number = static_cast<int>(i) + 1;
        ContentReader entry(file, "level " + std::to_string(number), (*list)[i], content.errors);
        // The entry is reported but still yields a level from the fallback, so the levels after it
        // keep their numbers.
        if (!(*list)[i].is_object()) entry.Fail("level", "expected an object");
        content.levels.push_back(ReadLevel(entry, FallbackLevel(fallback, number), bikes));
    }
    return content;
}

// What the program falls back on when even its built-in copy of the file gives nothing.
LevelContent LastResort() {
    LevelContent content;
    // One default record keeps the list non-empty, which FallbackLevel relies on when it calls
    // back().
    content.levels = {LevelRecord{}};
    return content;
}

}  // namespace

bool LevelContent::IsNumeralStyle(std::string_view name) {
    for (std::string_view s : kNumeralStyles)
        if (s == name) return true;
    return false;
}

const LevelContent& LevelContent::BuiltIn() {
    // Goes to ReadOver directly, since Read would ask for BuiltIn again while this static is still
    // being initialised.
    static const LevelContent shipped =
        ReadOver(ShippedContent(kFileName), kFileName, LastResort(), BikeContent::BuiltIn());
    return shipped;
}

LevelRecord LevelContent::BuiltInLevel(int number) {
    // Zero and negative numbers give level 1, which keeps the index in FallbackLevel in range.
    return FallbackLevel(BuiltIn(), std::max(number, 1));
}

LevelContent LevelContent::Load(std::string_view file) {
    return LoadContentRecord<LevelContent>(file);
}

LevelContent LevelContent::Read(const nlohmann::json& document, const std::string& file) {
    return ReadOver(document, file, BuiltIn(), BikeContent::Shared());
}

const LevelContent& LevelContent::Shared() {
    static ContentCache<const LevelContent> cache;
    return cache.Get([] { return Load(); });
}

int LevelContent::Count() {
    return static_cast<int>(Shared().levels.size());
}

}  // namespace redline
