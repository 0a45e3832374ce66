#include "scenes/menu/garage_content.h"

#include "frontend/garage/car_prices.h"
#include "race/bike_control.h"
#include "race/content/bike_content.h"

namespace redline {
namespace {

GarageContent Read() {
    GarageContent out;
    out.prices = CarPrices::Load();
    const BikeContent bikes = BikeContent::Load();
    const BikeControl drivetrain;  // the torque table every bike's engine runs on
    for (const BikeRecord& bike : bikes.players) {
        BikeFigures figures =
            BikeSpecSheet::Measure(bike.setting, bike.wheel, {bike.mass, bike.drag},
                                   drivetrain.efficiencyTable, drivetrain.efficiencyTableStep);
        out.specs.push_back(BikeSpecSheet::Format(bike.name, figures));
        out.looks.push_back(bike.look);
    }
    return out;
}

}  // namespace

const GarageContent& LoadGarageContent() {
    static const GarageContent content = Read();
    return content;
}

}  // namespace redline
