#pragma once
// A race controller and a player bike that hold state but run none of their own hooks, so a test
// can set the bike's speed, gear and grounding by hand and watch the cameras, rider and props
// react through real frames. Create it after the Engine.

#include <string>

#include "platform/engine/game_object.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/level_data.h"

namespace redline::testing {

struct RaceStage {
    GameObject& controllerObject = Dormant("GameManager");
    GameManager& race = controllerObject.AddComponent<GameManager>();
    GameObject& playerBike = GameObject::Create("PlayerBike");
    BikeControl& bike = playerBike.AddComponent<BikeControl>();

    RaceStage() {
        bike.SetEnabled(false);
        race.PlayerBike = &playerBike;
        race.BikeController = &bike;
        GameManager::instance = &race;
    }
    ~RaceStage() {
        if (GameManager::instance == &race) GameManager::instance = nullptr;
    }
    RaceStage(const RaceStage&) = delete;

    // A level record whose finish view sits at the given pose.
    LevelData& AddLevel(Vector3 endCamPosition, Quaternion endCamRotation) {
        const std::string n = std::to_string(race.Levels.size() + 1);
        auto& record = GameObject::Create("Level (" + n + ")");
        auto& level = record.AddComponent<LevelData>();
        auto& endCam = GameObject::Create("EndCamRef", &record.transform());
        endCam.transform().SetPositionAndRotation(endCamPosition, endCamRotation);
        level.EndCamRef = &endCam;
        race.Levels.emplace_back(&level);
        return level;
    }

  private:
    static GameObject& Dormant(std::string name) {
        auto& go = GameObject::Create(std::move(name));
        go.SetActive(false);
        return go;
    }
};

}  // namespace redline::testing
