#pragma once
// A fresh run with the game's scenes registered and an in-memory profile, for tests that boot a real
// track scene.

#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"
#include "scenes/tracks/track_scene.h"
#include "scenes/tracks/track_theme.h"

namespace redline::testing {

class TrackSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        RegisterGameScenes(engine.scenes(), session);
    }
    void TearDown() override { Time::SetTimeScale(1); }

    // Boots the track scene for this level and bike, as the garage and the loading screen leave it.
    void Boot(const std::string& scene, int level, int bike) {
        Prefs::SetInt("SelectedLevel", level);
        Prefs::SetInt("SelectedBike", bike);
        const TrackTheme* theme = TrackThemes::Find(scene);
        ASSERT_NE(theme, nullptr) << scene;
        session.isEvening = theme->evening;
        ASSERT_TRUE(engine.Boot(scene));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 50);
    }
    bool Tap(const std::string& name) { return driver.Tap(name)["ok"].get<bool>(); }
    [[nodiscard]] std::string ActiveScene() {
        Scene* s = engine.scenes().activeScene();
        return s ? s->name() : "";
    }

    GameManager& race() { return *GameManager::instance; }
    BikeControl& player() { return *race().BikeController; }

    RaceSession session;  // outlives the engine, whose scenes hold it
    Engine engine;
    Driver driver{engine, 1.0 / 50};
};

}  // namespace redline::testing
