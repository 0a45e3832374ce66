#pragma once
// A real menu scene (with the loading scene and stand-in track scenes) in a real engine, worked
// through the automation driver as a player would with taps.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/driver.h"
#include "frontend/garage/track_draw.h"
#include "frontend/menu/menu_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "race_flow/race_session.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"

namespace redline::testing {

// Stand-ins for the track scenes, so that the garage has somewhere to send the player.
inline void RegisterStandInTracks(SceneLoader& scenes) {
    int index = 3;
    for (const TrackChoice& row : TrackDraw::Rows())
        if (!scenes.IsRegistered(row.scene)) scenes.Register(row.scene, index++, [](Scene&) {});
}

class MenuSceneTest : public ::testing::Test {
  protected:
    // What the scenes share, fresh for every test as for a fresh run of the game; it outlives the
    // engine.
    RaceSession session;
    Engine engine;
    Driver driver{engine};

    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        engine.scenes().Register("Menu", 1, [this](Scene& s) { BuildMenuScene(s, session); });
        engine.scenes().Register("Loading", 2, [this](Scene& s) { BuildLoadingScene(s, session); });
        RegisterStandInTracks(engine.scenes());
    }

    // Enters the menu scene as a route into it does; two frames let the page it opens start.
    void OpenMenu(Menu page = Menu::MainMenu) {
        session.DefaultMenu = page;
        ASSERT_TRUE(engine.Boot("Menu"));
        Advance(2.0 / 60);
    }
    void Advance(double seconds) { driver.Advance(seconds); }
    // A tap that must reach an active, usable button; one frame then runs.
    void Tap(std::string_view name) {
        auto answer = driver.Tap(name);
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        Advance(1.0 / 60);
    }

    [[nodiscard]] static bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }
    [[nodiscard]] static std::string TextOf(std::string_view name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label " + std::string(name) + ">";
    }
    [[nodiscard]] std::string SceneName() const {
        Scene* s = const_cast<Engine&>(engine).scenes().activeScene();
        return s ? s->name() : "";
    }
};

}  // namespace redline::testing
