#include "frontend/results/reward_money.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "race_flow/content/level_content.h"

namespace redline {
namespace {
constexpr const char* kFile = "economy.json";
constexpr const char* kField = "RewardMoney";
}  // namespace

std::vector<int> RewardMoney::BuiltIn(int levels) {
    // The shipped economy's curve, so that a missing or damaged file keeps the game's balance.
    std::vector<int> t;
    for (int level = 1; level <= levels; ++level) t.push_back(250 + 50 * level);
    return t;
}

std::vector<int> RewardMoney::Read(const nlohmann::json& economy, int levels,
                                   std::vector<std::string>& errors) {
    ContentReader reader(kFile, "economy", economy, errors);
    if (!economy.is_object() || !economy.contains(kField)) {
        reader.Fail(kField, "missing; the built-in rewards are used");
        return BuiltIn(levels);
    }
    const nlohmann::json& list = economy[kField];
    if (!list.is_array()) {
        reader.Fail(kField, "expected a list of " + std::to_string(levels) + " whole numbers of coins, got " +
                                list.dump());
        return BuiltIn(levels);
    }
    std::vector<int> out = BuiltIn(levels);
    if (list.size() < out.size())
        reader.Fail(kField, "expected " + std::to_string(levels) + " rewards, got " +
                                std::to_string(list.size()) + "; the others keep their built-in reward");
    if (list.size() > out.size())
        reader.Fail(kField, "expected " + std::to_string(levels) + " rewards, got " +
                                std::to_string(list.size()) + "; levels.json has no level for the rest");
    for (std::size_t i = 0; i < list.size() && i < out.size(); ++i) {
        const nlohmann::json& v = list[i];
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > std::numeric_limits<int>::max()) {
            reader.Fail(kField, "level " + std::to_string(i + 1) + ": expected whole coins from 0 to " +
                                    std::to_string(std::numeric_limits<int>::max()) + ", got " + v.dump() +
                                    "; the built-in rewards are used");
            return BuiltIn(levels);
        }
        out[i] = v.get<int>();
    }
    return out;
}

std::vector<int> RewardMoney::Load() {
    return Load(LevelContent::Count());
}

std::vector<int> RewardMoney::Load(int levels) {
    std::vector<std::string> errors;
    auto doc = LoadContentFile(kFile);
    if (!doc) return BuiltIn(levels);
    return Read(*doc, levels, errors);
}

}  // namespace redline
