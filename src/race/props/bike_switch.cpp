/*
 * Gives control to one bike, takes it from the others and points the camera at the chosen one.
 */
#include "race/props/bike_switch.h"

#include "platform/engine/game_object.h"
#include "race/bike_control.h"
#include "race/camera/bike_camera.h"

namespace redline {

// An index that matches no bike leaves the camera as it was but still clears activeControl on
// every bike. Without a camera, control changes hands all the same.
void BikeSwitch::CurrentBikeActive(int current) {
    BikeCamera* camera = MyCamera ? MyCamera->GetComponent<BikeCamera>() : nullptr;
    for (std::size_t i = 0; i < Bikes.size(); ++i) {
        if (!Bikes[i]) continue;
        auto* bike = Bikes[i]->GetComponent<BikeControl>();
        const bool chosen = static_cast<int>(i) == current;
        if (chosen && camera) {
            camera->target = &Bikes[i]->transform();
            camera->Switch = 0;
            if (bike) camera->cameraSwitchView = bike->bikeSetting.cameraSwitchView;
        }
        if (bike) bike->activeControl = chosen;
    }
}

}  // namespace redline
