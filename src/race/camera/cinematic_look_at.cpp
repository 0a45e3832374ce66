#include "race/camera/cinematic_look_at.h"

#include "platform/engine/game_object.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"

namespace redline {

void Cinematiclookat::Update() {
    // The race camera knows the bike the race handed it.
    CameraManager* camera = CameraManager::instance;
    if (camera && camera->playerBike) transform().LookAt(camera->playerBike->transform());
}

}  // namespace redline
