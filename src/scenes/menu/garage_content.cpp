/*
 * Turns the shared bike records into what the garage shows: prices, looks and formatted specs,
 * lined up by bike index. Read does the work, and a static cache keeps its result for later calls.
 */
#include "scenes/menu/garage_content.h"

#include <algorithm>

#include "frontend/garage/bike_prices.h"
#include "platform/engine/content.h"
#include "race/bike_control.h"
#include "race/content/bike_content.h"

namespace redline {
namespace {

GarageContent Read() {
    GarageContent out;
    const BikeContent& bikes = BikeContent::Shared();
    out.prices = CarPrices::Load(static_cast<int>(bikes.players.size()));
    const BikeControl drivetrain;  // the torque table every bike's engine runs on
    std::vector<BikeFigures> figures;
    float bestGrip = 0;
    for (const BikeRecord& bike : bikes.players) {
        figures.push_back(BikeSpecSheet::Measure(bike.setting, bike.wheel, {bike.mass, bike.drag},
                                                 drivetrain.efficiencyTable, drivetrain.efficiencyTableStep));
        bestGrip = std::max(bestGrip, figures.back().grip);
        out.looks.push_back(bike.appearance);
    }
    // Formatting needs a second pass because the best grip is known only once every bike is
    // measured. With grips of 0.8 and 1.0, the first bike is formatted against 1.0, not against
    // its own 0.8.
    for (std::size_t i = 0; i < figures.size(); ++i)
        out.specs.push_back(BikeSpecSheet::Format(bikes.players[i].name, figures[i], bestGrip));
    return out;
}

}  // namespace

const GarageContent& LoadGarageContent() {
    static ContentCache<const GarageContent> cache;
    return cache.Get(Read);
}

}  // namespace redline
