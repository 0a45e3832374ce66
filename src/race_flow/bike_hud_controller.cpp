/*
 * When started, keeps the BikeControl that a parent lookup from its object finds.
 */
#include "race_flow/bike_hud_controller.h"

#include "platform/engine/game_object.h"
#include "race/bike_control.h"

namespace redline {

void BikeHUDController::Start() {
    bikeControl = gameObject().GetComponentInParent<BikeControl>();
}

}  // namespace redline
