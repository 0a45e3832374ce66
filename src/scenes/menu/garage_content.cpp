#include "scenes/menu/garage_content.h"

#include <string>

#include "frontend/garage/bike_selection.h"
#include "frontend/garage/car_prices.h"
#include "race/bike_control.h"

namespace redline {

GarageContent LoadGarageContent() {
    GarageContent out;
    out.prices = CarPrices::Load();
    // The player's bike templates are not authored yet: every bike is measured on the tuning
    // record's own values until they are.
    const BikeControl probe;
    for (int bike = 1; bike <= BikeSelection::kBikeCount; ++bike) {
        BikeFigures figures = BikeSpecSheet::Measure(probe.bikeSetting, probe.bikeWheels.setting, {},
                                                     probe.efficiencyTable, probe.efficiencyTableStep);
        out.specs.push_back(BikeSpecSheet::Format("BIKE " + std::to_string(bike), figures));
    }
    return out;
}

}  // namespace redline
