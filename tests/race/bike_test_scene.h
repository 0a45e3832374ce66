#pragma once
// A small drag strip for bike tests: a real engine running a scene with the road, bikes copied
// from templates into it as the race set-up does, and a dormant race controller when wanted.

#include <gtest/gtest.h>

#include <cmath>

#include "bike_template.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/wheel_collider.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"

namespace redline::testing {

// Engine with a scene holding a straight road along +z, tagged "street".
class BikeSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        engine.scenes().Register("Strip", 1, [](Scene&) { BuildRoad(); });
        ASSERT_TRUE(engine.Boot("Strip"));
    }

    void TearDown() override {
        if (race) GameManager::instance = nullptr;
    }

    // The real race controller, dormant: on an inactive object, so the bikes placed from now on
    // report to it without its own set-up or countdown running.
    GameManager& DormantRace() {
        GameObject& o = GameObject::Create("GameManager");
        o.SetActive(false);
        race = &o.AddComponent<GameManager>();
        race->session = &session;
        GameManager::instance = race;
        return *race;
    }

    // A copy of the template on the road, handed the dormant race (if any) as the race set-up does.
    BikeControl& Place(BikeTemplate& bike, float x, float z) { return Join(bike.Place(x, z)); }
    BikeControl& PlaceInTheAir(BikeTemplate& bike, float x, float z) {
        return Join(bike.PlaceInTheAir(x, z));
    }
    BikeControl& Join(BikeControl& bike) {
        if (race) bike.race = race;
        return bike;
    }

    // Runs whole fixed steps (one per frame of exactly one step).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / Time::fixedDeltaTime()))); }
    // Holds the body at a forward velocity for `n` steps, so that the bike reads an exact speed.
    void StepsAt(BikeControl& bike, float metresPerSecond, int n) {
        for (int i = 0; i < n; ++i) {
            bike.bikeBody->SetVelocity({0, 0, metresPerSecond});
            Steps(1);
        }
    }

    RaceSession session;  // outlives the engine, whose scenes hold it
    Engine engine;
    GameManager* race = nullptr;
};

}  // namespace redline::testing
