#pragma once
// A player bike that holds state but runs none of its own hooks, so a test can set its speed, gear
// and grounding by hand and watch the cameras, rider and props react through real frames. The race
// camera, when a test makes one, is handed this bike as the race set-up hands it the player's.
// Create it after the Engine.

#include "platform/engine/game_object.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"

namespace redline::testing {

struct RaceStage {
    GameObject& playerBike = GameObject::Create("PlayerBike");
    BikeControl& bike = playerBike.AddComponent<BikeControl>();

    RaceStage() { bike.SetEnabled(false); }
    RaceStage(const RaceStage&) = delete;

    // A race camera riding with this stage's bike.
    CameraManager& AddRaceCamera() {
        auto& camera = GameObject::Create("CameraManager").AddComponent<CameraManager>();
        camera.playerBike = &bike;
        return camera;
    }
};

}  // namespace redline::testing
