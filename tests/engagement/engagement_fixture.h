#pragma once
// The whole game in a real engine, launched from its start scene on a profile that outlives the
// launches (so a test can start the game again, a day later by the moved clock), worked through the
// automation driver: the bundled remote documents, quick stand-in adverts, push and game-service
// answers, and links only recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver.h"
#include "frontend/menu_scene_fixture.h"
#include "frontend/profile/profile_keys.h"
#include "platform/device/application.h"
#include "platform/device/links.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/push/push_sandbox.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"
#include "scenes/result_scene.h"
#include "services/ad_manager.h"

namespace redline::testing {

class EngagementTest : public ::testing::Test {
  protected:
    RaceSession session;
    std::optional<Engine> engine;
    std::optional<Driver> driver;

    void SetUp() override {
        Prefs::UseMemory(ProfileKeys::Schema());
        Log::Clear();
        Sandbox::Clear();
        Links::ClearOpened();
        Application::Reset();
        Sandbox::Set("network.reachable", "true");
        Sandbox::Set("ads.video_seconds", "2");
        Sandbox::Set("gameservice.signin", "refuse");
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        Sandbox::Clear();
        Application::Reset();
    }

    // A new run of the game on the same profile, from the start scene.
    void Launch() {
        driver.reset();
        engine.reset();
        session = RaceSession{};
        engine.emplace();
        RegisterGameScenes(engine->scenes(), session);
        RegisterStandInTracks(engine->scenes());
        driver.emplace(*engine);
        ASSERT_TRUE(engine->Boot("Start"));
    }
    // A later launch (the welcome gift is behind), run until the menu shows.
    void LaunchToMenu() {
        Prefs::SetString("IsGotWelcomeGift", "true");
        Launch();
        for (int i = 0; i < 100 && SceneName() != "Menu"; ++i) Advance(0.1);
        ASSERT_EQ(SceneName(), "Menu");
        // The menu's pages start; the push client's first answers come.
        Advance(0.5);
    }
    // The result page of a race just won at `level` (the highest open level).
    void WinLevel(int level, int perfectShifts = 0) {
        Prefs::SetInt("LevelsUnlocked", level);
        session.lastRace = {level, 1, true, false, perfectShifts, 0};
        SceneManager::LoadScene(kResultSceneName);
        Advance(0.1);
        ASSERT_EQ(SceneName(), kResultSceneName);
    }

    void Advance(double seconds) { driver->Advance(seconds); }
    bool Tap(std::string_view name) {
        auto answer = driver->Tap(name);
        driver->Advance(1.0 / 60);
        return answer["ok"].get<bool>();
    }
    // The back key pressed and let go, a frame each.
    void BackKey() {
        EXPECT_EQ(driver->Key("Escape", "down")["ok"], true);
        Advance(1.0 / 60);
        EXPECT_EQ(driver->Key("Escape", "up")["ok"], true);
        Advance(1.0 / 60);
    }
    nlohmann::json Fields(const char* component) { return driver->Snapshot()["fields"][component]; }

    [[nodiscard]] std::string SceneName() {
        Scene* s = engine->scenes().activeScene();
        return s ? s->name() : "";
    }
    [[nodiscard]] static bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }
    [[nodiscard]] static std::string TextOf(std::string_view name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label " + std::string(name) + ">";
    }
    [[nodiscard]] static int Coins() { return Prefs::GetInt("TotalMoney", 0); }
    [[nodiscard]] static AdManager& hub() { return *AdManager::instance; }
    [[nodiscard]] static PushSandbox& push() { return PushSandbox::Running(); }
    [[nodiscard]] static int Count(const std::vector<std::string>& lines, std::string_view line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Debug lines written since the last call.
    [[nodiscard]] static std::vector<std::string> NewLines() { return Log::Drain().debug; }
};

}  // namespace redline::testing
