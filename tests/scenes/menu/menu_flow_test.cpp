// A fresh profile played from the start scene by taps only: welcome gift, menu, level page with its tutorial,
// garage with its help, loading screen and race scene; then the result page's ways back.

#include <gtest/gtest.h>

#include "frontend/menu_scene_fixture.h"
#include "platform/device/sandbox.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

class MenuFlowTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        // Offline, the hub opens the menu after its full wait for the menu advert picture.
        Sandbox::Set("network.reachable", "false");
        RegisterGameScenes(engine.scenes(), session);
        RegisterStandInTracks(engine.scenes());
    }
    void TearDown() override { Sandbox::Clear(); }
};

TEST_F(MenuFlowTest, FreshProfileReachesARaceByTapsAlone) {
    ASSERT_TRUE(engine.Boot("Start"));
    // The welcome gift comes first; the menu's wait starts once it is claimed.
    Advance(0.5);
    Tap("claimBtnClick()");
    Advance(7.9);
    EXPECT_EQ(SceneName(), "Start");
    Advance(0.2);
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_EQ(TextOf("MoneyAvail"), "500");

    Tap("ShowMenu(2)");
    Advance(2);
    for (const char* okay : {"PopUp1okay()", "PopUp2okay()", "PopUp3okay()"}) Tap(okay);
    Tap("Level (1)");
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 1);
    Tap("CloseHelp()");
    Tap("GotoLevel()");
    ASSERT_EQ(SceneName(), "Loading");
    std::string track = session.LevelToLoad;
    Advance(2.6);
    EXPECT_EQ(SceneName(), track);
    EXPECT_EQ(Prefs::GetInt("SelectedBike"), 1);
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 1);
    EXPECT_EQ(Prefs::GetString("gamestarted"), "true");
    EXPECT_EQ(Prefs::GetString("ControlType"), "Touch");
}

}  // namespace
}  // namespace redline::testing
