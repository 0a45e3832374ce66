#include "scenes/menu/garage_content.h"

#include <algorithm>

#include "frontend/garage/bike_prices.h"
#include "race/bike_control.h"
#include "race/content/bike_content.h"

namespace redline {
namespace {

GarageContent Read() {
    GarageContent out;
    out.prices = CarPrices::Load();
    const BikeContent bikes = BikeContent::Load();
    const BikeControl drivetrain;  // the torque table every bike's engine runs on
    std::vector<BikeFigures> figures;
    float bestGrip = 0;
    for (const BikeRecord& bike : bikes.players) {
        figures.push_back(BikeSpecSheet::Measure(bike.setting, bike.wheel, {bike.mass, bike.drag},
                                                 drivetrain.efficiencyTable, drivetrain.efficiencyTableStep));
        bestGrip = std::max(bestGrip, figures.back().grip);
        out.looks.push_back(bike.look);
    }
    for (std::size_t i = 0; i < figures.size(); ++i)
        out.specs.push_back(BikeSpecSheet::Format(bikes.players[i].name, figures[i], bestGrip));
    return out;
}

}  // namespace

const GarageContent& LoadGarageContent() {
    static const GarageContent content = Read();
    return content;
}

}  // namespace redline
