/*
 * Checks how the loading screen paces the change of scene: the bar needs 2.5 s of game time, and
 * the target replaces the screen only when the bar is full and the load is done. The target's name
 * travels in session.LevelToLoad, which must be set before the loading scene starts. A name that
 * is not registered leads to the menu instead.
 */
#include "frontend/loading/loading.h"

#include <gtest/gtest.h>

#include "frontend/menu_scene_fixture.h"
#include "platform/ui/image.h"

namespace redline::testing {
namespace {

class LoadingTest : public MenuSceneTest {
  protected:
    Loading& EnterLoading(const char* scene) {
        session.LevelToLoad = scene;
        EXPECT_TRUE(engine.Boot("Loading"));
        // This first frame starts the screen and already counts towards the bar, so the tests
        // include it in their sums.
        Advance(1.0 / 60);
        return *GameObject::FindObjectOfType<Loading>();
    }
    static float Fill() { return GameObject::Find("FillImage")->GetComponent<Image>()->fillAmount(); }
};

TEST_F(LoadingTest, BarFillsInTwoAndAHalfSecondsAndHoldsTheSceneUntilThen) {
    struct Case {
        double loadSeconds;
        double shownAt;  // s after entering: when the track replaces the loading screen
    };
    for (Case c : {Case{0, 2.5}, Case{4.0, 4.0}}) {
        SCOPED_TRACE(c.loadSeconds);
        engine.scenes().SetLoadDelay("ForestEvening", c.loadSeconds);
        Loading& loading = EnterLoading("ForestEvening");
        Advance(2.4 - 1.0 / 60);
        // 2.4 s of 2.5 s is 0.96.
        EXPECT_NEAR(Fill(), 0.96f, 0.01f);
        EXPECT_FALSE(loading.Loaded);
        EXPECT_EQ(SceneName(), "Loading");

        Advance(0.1 + 1.0 / 60);  // the bar is full at 2.5 s, whatever the load does
        // Loading is looked at again only while its scene is still up; with no load delay the
        // track has already replaced it here.
        if (c.shownAt > 2.6) {
            ASSERT_EQ(SceneName(), "Loading");
            EXPECT_TRUE(loading.Loaded);
            EXPECT_EQ(loading.DummyStatus, 1);
            EXPECT_EQ(Fill(), 1);
            // Runs to 3.9 s after entering, just before the load ends; the 0.2 s below crosses
            // 4.0.
            Advance(c.shownAt - 2.5 - 0.1);
            EXPECT_EQ(SceneName(), "Loading");
            Advance(0.2);
        }
        EXPECT_EQ(SceneName(), "ForestEvening");
    }
}

TEST_F(LoadingTest, BarRunsOnGameTime) {
    Loading& loading = EnterLoading("Dock_Night");
    Time::SetTimeScale(0.5f);
    Advance(3);
    // The bar gains 1 / 2.5 = 0.4 per second: one frame at full speed plus 3 s at half speed,
    // which is 1.5 s, gives about 0.61.
    EXPECT_NEAR(loading.DummyStatus, 0.4f * (1.0f / 60 + 1.5f), 0.01f);
    EXPECT_EQ(SceneName(), "Loading");
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(LoadingTest, AnUnknownSceneSendsThePlayerBackToTheMenu) {
    EnterLoading("Moon_Base");
    EXPECT_TRUE(Log::Contains("no scene \"Moon_Base\""));
    Advance(2.6);
    EXPECT_EQ(SceneName(), "Menu");
}

}  // namespace
}  // namespace redline::testing
