/*
 * Follows the level page's pop-ups over time: the first-run chain, the single hints at two and
 * four open levels, and the profiles that get none. The "gamestarted" flag and the number of open
 * levels decide together what appears, so each test sets or leaves out both on purpose. Delays are
 * checked from both sides, just before and just after they end.
 */
#include <gtest/gtest.h>

#include "frontend/levels/level_tutorial.h"
#include "frontend/menu_scene_fixture.h"
#include "platform/ui/ui_event_system.h"

namespace redline::testing {
namespace {

using TutorialTest = MenuSceneTest;

TEST_F(TutorialTest, ANewPlayerGetsTheThreePopUpChain) {
    OpenMenu(Menu::LevelSelection);
    ASSERT_TRUE(Shown("PopUp1"));
    // OpenMenu has already run two frames, about 0.03 s, so this stops near 0.18 s, short of the
    // 0.2 s delay, and the next step passes it. The steps around the button work alike: about 1.63
    // s is too early and 1.78 s is past 0.2 + 1.5.
    Advance(0.15);
    EXPECT_FALSE(Shown("PopUp1Text1"));
    Advance(0.1);  // 0.2 s after the pop-up
    EXPECT_TRUE(Shown("PopUp1Text1"));
    EXPECT_FALSE(Shown("pup1Btn"));
    Advance(1.35);
    EXPECT_FALSE(Shown("pup1Btn"));
    Advance(0.15);  // 1.5 s after the text
    ASSERT_TRUE(Shown("pup1Btn"));
    // The pop-up keeps taps off the level buttons under it.
    EXPECT_EQ(UIEventSystem::Current().RaycastTopMost({640, 340})->name, "Card");

    Tap("PopUp1okay()");
    EXPECT_FALSE(Shown("PopUp1"));
    // Tap fails unless its button can be reached, so these taps also prove that closing one pop-up
    // opens the next.
    Tap("PopUp2okay()");
    Tap("PopUp3okay()");
    EXPECT_FALSE(Shown("StartingPopUps"));
    Tap("Level (1)");
    EXPECT_TRUE(Shown("BikeSelection"));
}

TEST_F(TutorialTest, HintsAtTwoAndFourOpenLevelsShowOncePerRun) {
    struct Case {
        int unlocked;
        const char* popUp;
        const char* okay;
    };
    // Both cases share one run, so showing the hint for two levels must not use up the one for
    // four.
    for (Case c : {Case{2, "PopUp4", "PopUp4okay()"}, Case{4, "PopUp5", "PopUp5okay()"}}) {
        SCOPED_TRACE(c.unlocked);
        Prefs::SetString("gamestarted", "true");
        Prefs::SetInt("LevelsUnlocked", c.unlocked);
        OpenMenu(Menu::LevelSelection);
        EXPECT_TRUE(Shown("StartingPopUps"));
        Advance(0.25);
        EXPECT_FALSE(Shown(c.popUp));
        Advance(0.1);  // 0.3 s after the page opened
        ASSERT_TRUE(Shown(c.popUp));
        EXPECT_FALSE(Shown("PopUp1"));
        Tap(c.okay);
        EXPECT_FALSE(Shown("StartingPopUps"));

        OpenMenu(Menu::LevelSelection);  // a later visit in the same run
        // Well past the 0.3 s delay, so a hint that was merely late would be caught.
        Advance(0.5);
        EXPECT_FALSE(Shown("StartingPopUps"));
        EXPECT_FALSE(Shown(c.popUp));
    }
}

TEST_F(TutorialTest, NoTutorialForOtherCountsOnceStartedAndNeverAtThirty) {
    struct Case {
        int unlocked;
        bool started;
    };
    // Thirty open levels suppress the tutorial even without the flag, unlike three, which the next
    // test covers.
    for (Case c : {Case{3, true}, Case{5, true}, Case{30, false}, Case{30, true}}) {
        SCOPED_TRACE(c.unlocked);
        Prefs::UseMemory();
        if (c.started) Prefs::SetString("gamestarted", "true");
        Prefs::SetInt("LevelsUnlocked", c.unlocked);
        OpenMenu(Menu::LevelSelection);
        Advance(2);
        EXPECT_FALSE(Shown("StartingPopUps"));
    }
}

TEST_F(TutorialTest, WithoutTheFirstRunFlagTheTutorialObjectShowsButOnlyItsCountPicksAPopUp) {
    Prefs::SetInt("LevelsUnlocked", 3);
    OpenMenu(Menu::LevelSelection);
    Advance(2);
    EXPECT_TRUE(Shown("StartingPopUps"));
    for (const char* p : {"PopUp1", "PopUp2", "PopUp3", "PopUp4", "PopUp5"}) EXPECT_FALSE(Shown(p)) << p;
    Tap("Level (3)");  // nothing covers the page
    EXPECT_TRUE(Shown("BikeSelection"));
}

}  // namespace
}  // namespace redline::testing
