#pragma once
// Coins paid for winning each level, authored as `RewardMoney` in content/economy.json: one whole
// number of coins per level, level n at position n - 1.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace redline {

class RewardMoney {
  public:
    RewardMoney() = delete;

    static constexpr int kLevels = 30;

    // From content/economy.json; the built-in table after an error line when the file or field is unusable.
    [[nodiscard]] static std::vector<int> Load();
    // From a parsed economy document; `errors` collects the lines (they are logged too).
    [[nodiscard]] static std::vector<int> Read(const nlohmann::json& economy,
                                               std::vector<std::string>& errors);
    [[nodiscard]] static const std::vector<int>& BuiltIn();
};

}  // namespace redline
