/*
 * Builds the table of coins per level by laying the authored list over the built-in rewards. Load
 * fetches the shared economy file and passes it to Read, which checks it and merges it entry by
 * entry; BuiltIn gives both the table Read starts from and the answer when the file can't be used.
 * Callers therefore get a table in every one of these cases, with the problems Read finds reported
 * through `errors`.
 */
#include "frontend/results/reward_money.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/content.h"
#include "race_flow/content/level_content.h"

namespace redline {
namespace {
constexpr const char* kFile = "economy.json";
constexpr const char* kField = "RewardMoney";

}  // namespace

// The shipped list is parsed once, on the first call, and kept for later ones.
std::vector<int> RewardMoney::BuiltIn(int levels) {
    // The shipped rewards, so that a missing or damaged file keeps the game's balance; a level past
    // them pays one more step of the shipped curve.
    static const std::vector<int> shipped = [] {
        std::vector<int> t;
        const nlohmann::json& economy = ShippedContent(kFile);
        auto list = economy.is_object() ? economy.find(kField) : economy.end();
        // `list` is looked at only when the document is an object, since the search above is
        // skipped otherwise. An entry that is no whole number counts as 0 coins rather than being
        // dropped, which keeps later levels at their positions.
        if (economy.is_object() && list != economy.end() && list->is_array())
            for (const nlohmann::json& v : *list)
                t.push_back(ContentWholeNumber(v, 0, std::numeric_limits<int>::max()).value_or(0));
        return t;
    }();
    // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge
    // unsigned size.
    return ContinuedTable(shipped, static_cast<std::size_t>(std::max(levels, 0)));
}

std::vector<int> RewardMoney::Read(const nlohmann::json& economy, int levels,
                                   std::vector<std::string>& errors) {
    ContentReader reader(kFile, "economy", economy, errors);
    if (!economy.is_object() || !economy.contains(kField)) {
        reader.Fail(kField, "missing; the built-in rewards are used");
        return BuiltIn(levels);
    }
    // Indexing a const json object needs the key to exist, which the test above has made sure of.
    const nlohmann::json& list = economy[kField];
    if (!list.is_array()) {
        reader.Fail(kField, "expected a list of " + std::to_string(levels) + " whole numbers of coins, got " +
                                ShowContentValue(list));
        return BuiltIn(levels);
    }
    // Starting from the built-in table lets a short list work: three values for five levels
    // replace positions 0 to 2, and positions 3 and 4 keep their built-in reward.
    std::vector<int> out = BuiltIn(levels);
    if (list.size() < out.size())
        reader.Fail(kField, "expected " + std::to_string(levels) + " rewards, got " +
                                std::to_string(list.size()) + "; the others keep their built-in reward");
    if (list.size() > out.size())
        reader.Fail(kField, "expected " + std::to_string(levels) + " rewards, got " +
                                std::to_string(list.size()) + "; levels.json has no level for the rest");
    // Bounded by both sizes, so a short list isn't read past its end and extra rewards are not
    // copied.
    for (std::size_t i = 0; i < list.size() && i < out.size(); ++i) {
        std::optional<int> reward = ContentWholeNumber(list[i], 0, std::numeric_limits<int>::max());
        if (!reward) {
            reader.Fail(kField, "level " + std::to_string(i + 1) + ": expected whole coins from 0 to " +
                                    std::to_string(std::numeric_limits<int>::max()) + ", got " +
                                    ShowContentValue(list[i]) + "; the built-in rewards are used");
            // One bad value discards the entries already copied too, so the result is never a mix
            // broken off midway. A reward of 0 is valid.
            return BuiltIn(levels);
        }
        out[i] = *reward;
    }
    return out;
}

std::vector<int> RewardMoney::Load() {
    return Load(LevelContent::Count());
}

std::vector<int> RewardMoney::Load(int levels) {
    std::vector<std::string> errors;
    // The first function does the reading, with the built-in table when there is no file; the
    // second supplies the fallback table.
    return ReadContentGuarded<std::vector<int>>(
        kFile, errors,
        [&] {
            const std::optional<nlohmann::json>& economy = SharedContentFile(kFile);
            return economy ? Read(*economy, levels, errors) : BuiltIn(levels);
        },
        [&] { return BuiltIn(levels); });
}

}  // namespace redline
