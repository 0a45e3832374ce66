#pragma once
// Coins paid for winning each level, authored as `RewardMoney` in content/economy.json: one whole
// number of coins per level of content/levels.json, level n at position n - 1.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace redline {

class RewardMoney {
  public:
    RewardMoney() = delete;

    // From content/economy.json, one reward per level (LevelContent's count unless given). A level
    // the list does not reach takes its built-in reward, and rewards past the last level are left
    // out, each with an error line; an unusable list or value gives the whole built-in table.
    [[nodiscard]] static std::vector<int> Load();
    [[nodiscard]] static std::vector<int> Load(int levels);
    // From a parsed economy document; `errors` collects the lines (they are logged too).
    [[nodiscard]] static std::vector<int> Read(const nlohmann::json& economy, int levels,
                                               std::vector<std::string>& errors);
    [[nodiscard]] static std::vector<int> BuiltIn(int levels);
};

}  // namespace redline
