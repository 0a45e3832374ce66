#pragma once
// Prices of the garage's bikes, authored as `CarPrices` in content/economy.json: whole coins, bike n
// at position n - 1, one price for every bike of content/bikes.json. Bike 1 is every player's first
// bike and is never sold.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace redline {

class CarPrices {
  public:
    CarPrices() = delete;

    // From content/economy.json, one price per garage bike (BikeContent's count unless given);
    // entries that are missing or unusable take the built-in price, with an error line naming the
    // file, the field and the bike, and prices past the last bike are reported and left out.
    [[nodiscard]] static std::vector<int> Load();
    [[nodiscard]] static std::vector<int> Load(int bikes);
    [[nodiscard]] static std::vector<int> Read(const nlohmann::json& economy, int bikes,
                                               std::vector<std::string>& errors);
    [[nodiscard]] static std::vector<int> BuiltIn(int bikes);
};

}  // namespace redline
