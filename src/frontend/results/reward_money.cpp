#include "frontend/results/reward_money.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/content.h"

namespace redline {
namespace {
constexpr const char* kFile = "economy.json";
constexpr const char* kField = "RewardMoney";
}  // namespace

const std::vector<int>& RewardMoney::BuiltIn() {
    // The shipped economy's curve, so that a missing or damaged file keeps the game's balance.
    static const std::vector<int> table = [] {
        std::vector<int> t;
        for (int level = 1; level <= kLevels; ++level) t.push_back(250 + 50 * level);
        return t;
    }();
    return table;
}

std::vector<int> RewardMoney::Read(const nlohmann::json& economy, std::vector<std::string>& errors) {
    ContentReader reader(kFile, "economy", economy, errors);
    if (!economy.is_object() || !economy.contains(kField)) {
        reader.Fail(kField, "missing; the built-in rewards are used");
        return BuiltIn();
    }
    const nlohmann::json& list = economy[kField];
    if (!list.is_array() || list.size() != kLevels) {
        reader.Fail(kField, "expected a list of " + std::to_string(kLevels) +
                                " whole numbers of coins, got " + list.dump());
        return BuiltIn();
    }
    std::vector<int> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& v = list[i];
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > std::numeric_limits<int>::max()) {
            reader.Fail(kField, "level " + std::to_string(i + 1) + ": expected whole coins from 0 to " +
                                    std::to_string(std::numeric_limits<int>::max()) + ", got " + v.dump() +
                                    "; the built-in rewards are used");
            return BuiltIn();
        }
        out.push_back(v.get<int>());
    }
    return out;
}

std::vector<int> RewardMoney::Load() {
    std::vector<std::string> errors;
    auto doc = LoadContentFile(kFile);
    if (!doc) return BuiltIn();
    return Read(*doc, errors);
}

}  // namespace redline
