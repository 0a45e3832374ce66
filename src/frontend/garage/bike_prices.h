#pragma once
// Prices of the garage's bikes, authored as `CarPrices` in content/economy.json: whole coins, bike n
// at position n - 1. Bike 1 is every player's first bike and is never sold.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace redline {

class CarPrices {
  public:
    CarPrices() = delete;

    static constexpr int kBikes = 15;

    // From content/economy.json; entries that are missing or unusable take the built-in price, with
    // an error line naming the file, the field and the bike.
    [[nodiscard]] static std::vector<int> Load();
    [[nodiscard]] static std::vector<int> Read(const nlohmann::json& economy,
                                               std::vector<std::string>& errors);
    [[nodiscard]] static const std::vector<int>& BuiltIn();
};

}  // namespace redline
