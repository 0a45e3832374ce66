#pragma once
// What the garage page shows of each bike: its price from content/economy.json, its model's look
// and its stats strings derived from its tuning in content/bikes.json.

#include <vector>

#include "frontend/garage/bike_specs.h"
#include "race/look/bike_model.h"

namespace redline {

struct GarageContent {
    std::vector<int> prices;       // coins, bike n at n - 1
    std::vector<BikeLook> looks;   // generated model look of bike n at n - 1
    std::vector<BikeSpecs> specs;  // bike n at n - 1
};

// The garage bikes of content/bikes.json, read and measured once per content folder.
[[nodiscard]] const GarageContent& LoadGarageContent();

}  // namespace redline
