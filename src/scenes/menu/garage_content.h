#pragma once
// What the garage page shows of each bike: its price from content/economy.json and its
// specification strings derived from its tuning.

#include <vector>

#include "frontend/garage/bike_specs.h"

namespace redline {

struct GarageContent {
    std::vector<int> prices;       // coins, bike n at n - 1
    std::vector<BikeSpecs> specs;  // bike n at n - 1
};

// Prices and specifications of the 15 garage bikes.
[[nodiscard]] GarageContent LoadGarageContent();

}  // namespace redline
