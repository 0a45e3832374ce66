#include "race_flow/content/level_content.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

constexpr std::array<std::string_view, 3> kNumeralStyles{"classic", "lights", "neon"};

Vector3 ReadVector(ContentReader& r, std::string_view field, Vector3 fallback) {
    std::vector<float> v = r.Numbers(field, {fallback.x, fallback.y, fallback.z}, -200, 200);
    if (v.size() != 3) {
        r.Fail(field, "expected 3 numbers (x, y, z)");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

LevelRecord ReadLevel(ContentReader r, LevelRecord level) {
    int number = r.Integer("level", level.number, 1, LevelContent::kMaxLevels);
    if (number != level.number)
        r.Fail("level", "levels must be listed in order; this is level " + std::to_string(level.number));
    level.startZ = r.Number("startZ", level.startZ, -1000, 1000);
    const float length = level.length();
    float finishZ = r.Number("finishZ", level.startZ + length, -1000, 3000);
    float raced = finishZ - level.startZ;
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
        r.Fail("numerals", "no countdown style \"" + numerals + "\" (classic, lights, neon)");
    std::string opponent = r.String("opponent", level.opponent);
    if (opponent.empty())
        r.Fail("opponent", "must name an opponent of bikes.json");
    else
        level.opponent = opponent;
    return level;
}

}  // namespace

bool LevelContent::IsNumeralStyle(std::string_view name) {
    for (std::string_view s : kNumeralStyles)
        if (s == name) return true;
    return false;
}

LevelRecord LevelContent::BuiltIn(int number) {
    LevelRecord level;
    level.number = number;
    level.startZ = 0;
    level.finishZ = number <= 10 ? kEighthMile : kQuarterMile;
    level.opponent = "Opponent" + std::to_string(number);
    return level;
}

LevelContent LevelContent::Load(std::string_view file) {
    if (std::optional<nlohmann::json> document = LoadContentFile(file))
        return Read(*document, std::string(file));
    LevelContent content;
    content.errors.push_back(std::string(file) + ": cannot be read; using built-in levels");
    Log::Error(content.errors.back());
    for (int n = 1; n <= kBuiltInLevelCount; ++n) content.levels.push_back(BuiltIn(n));
    return content;
}

LevelContent LevelContent::Read(const nlohmann::json& document, const std::string& file) {
    LevelContent content;
    ContentReader top(file, "document", document, content.errors);
    const nlohmann::json* list =
        document.is_object() && document.contains("levels") ? &document["levels"] : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        top.Fail("levels", "expected a list of at least one level; using the " +
                               std::to_string(kBuiltInLevelCount) + " built-in levels");
        for (int n = 1; n <= kBuiltInLevelCount; ++n) content.levels.push_back(BuiltIn(n));
        return content;
    }
    if (list->size() > kMaxLevels)
        top.Fail("levels", "at most " + std::to_string(kMaxLevels) + " levels, got " +
                               std::to_string(list->size()) + "; the rest are left out");
    for (std::size_t i = 0; i < list->size() && i < kMaxLevels; ++i) {
        int number = static_cast<int>(i) + 1;
        ContentReader entry(file, "level " + std::to_string(number), (*list)[i], content.errors);
        if (!(*list)[i].is_object()) entry.Fail("level", "expected an object");
        content.levels.push_back(ReadLevel(entry, BuiltIn(number)));
    }
    return content;
}

const LevelContent& LevelContent::Shared() {
    static ContentCache<const LevelContent> cache;
    return cache.Get([] { return Load(); });
}

int LevelContent::Count() {
    return static_cast<int>(Shared().levels.size());
}

}  // namespace redline
