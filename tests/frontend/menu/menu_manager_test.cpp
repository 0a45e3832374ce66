/*
 * Drives the menu scene by taps and checks what MenuManager keeps in step: the visible page, its
 * camera and car objects, the quick race flag in the session, and the profile values it reads,
 * defaults and displays. A visit starts through OpenMenu, which boots the scene at
 * session.DefaultMenu, or through LoadScene where a test needs to return within a running engine.
 * Whatever the menu resets or writes at its start is therefore checked only after a couple of
 * frames.
 */
#include <gtest/gtest.h>

#include "frontend/menu_scene_fixture.h"
#include "platform/device/application.h"
#include "platform/engine/time.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_event_system.h"

namespace redline::testing {
namespace {

// The order must match the values of Menu, because tests cast the index to that type and also use
// it as the number in "ShowMenu(n)".
constexpr const char* kPages[] = {"MainMenu", "BikeSelection", "LevelSelection", "Store", "Settings"};

using MenuManagerTest = MenuSceneTest;

TEST_F(MenuManagerTest, QuickRaceStaysLockedAtTenLevelsAndOpensAtEleven) {
    struct Case {
        int unlocked;
        bool open;
    };
    for (Case c : {Case{10, false}, Case{11, true}}) {
        SCOPED_TRACE(c.unlocked);
        Prefs::SetInt("LevelsUnlocked", c.unlocked);
        OpenMenu();
        EXPECT_EQ(Shown("QuicRacekLock"), !c.open);
        // The button accepts the tap in both cases; while locked, it answers with a text instead
        // of opening the garage.
        Tap("enableQuickrace()");
        EXPECT_EQ(session.Quickrace, c.open);
        EXPECT_EQ(Shown("BikeSelection"), c.open);
        EXPECT_EQ(Shown("MainMenu"), !c.open);
        EXPECT_EQ(Shown("quickText"), !c.open);
        if (!c.open) {
            // Together with the frame that Tap runs, this is about 1.42 s, and the next step
            // reaches 1.62 s, so the text has to vanish between the two.
            Advance(1.4);
            EXPECT_TRUE(Shown("quickText"));
            Advance(0.2);
            EXPECT_FALSE(Shown("quickText"));
        }
    }
}

TEST_F(MenuManagerTest, QuickRaceFlagHoldsForTheVisitAndTheMenuStartClearsIt) {
    Prefs::SetInt("LevelsUnlocked", 12);
    Prefs::SetString("gamestarted", "true");
    OpenMenu();
    Tap("enableQuickrace()");
    // Through the level page and back to the garage: still a quick race.
    Tap("ShowMenu(0)");
    Tap("ShowMenu(2)");
    // Level 12 is the highest open level, so the page has opened at its set and the tile is in
    // view.
    Tap("Level (12)");
    ASSERT_TRUE(Shown("BikeSelection"));
    EXPECT_TRUE(session.Quickrace);
    Tap("GotoLevel()");
    EXPECT_EQ(SceneName(), "Loading");
    EXPECT_EQ(session.LevelToLoad, "City_Morning");
    EXPECT_FALSE(session.isEvening);
    EXPECT_TRUE(session.Quickrace);  // the race and the result page still see it

    // Returns the way a finished race would, by loading the scene in the running engine instead of
    // booting it again.
    session.DefaultMenu = Menu::LevelSelection;
    ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
    Advance(2.0 / 60);  // the load lands at the end of the first frame, the menu starts in the next
    EXPECT_FALSE(session.Quickrace);
}

TEST_F(MenuManagerTest, EachRouteOpensItsPageWithTheMatchingCamera) {
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(kPages[page]);
        OpenMenu(static_cast<Menu>(page));
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(Shown(kPages[other]), other == page) << kPages[other];
        // Only the garage swaps in its own camera and bikes; the other four pages share the menu's
        // camera and car.
        bool garage = page == static_cast<int>(Menu::BikeSelection);
        EXPECT_EQ(Shown("BikeCam"), garage);
        EXPECT_EQ(Shown("AllCars"), garage);
        EXPECT_EQ(Shown("MenuCam"), !garage);
        EXPECT_EQ(Shown("MenuCar"), !garage);
        EXPECT_FALSE(Shown("ExtraPanel"));
    }
}

TEST_F(MenuManagerTest, MainMenuButtonsOpenEveryPageAndBackButtonsReturn) {
    // Without this flag the first-run pop-up would open on the level page, and it keeps taps off
    // what lies beneath it.
    Prefs::SetString("gamestarted", "true");
    OpenMenu();
    for (int page = 1; page < 5; ++page) {
        SCOPED_TRACE(kPages[page]);
        Tap("ShowMenu(" + std::to_string(page) + ")");
        EXPECT_TRUE(Shown(kPages[page]));
        EXPECT_FALSE(Shown("MainMenu"));
        Tap("ShowMenu(0)");
        EXPECT_TRUE(Shown("MainMenu"));
    }
}

TEST_F(MenuManagerTest, MenuStartResetsTimeWritesTheControlDefaultAndShowsTheBalance) {
    Prefs::SetInt("TotalMoney", 1234);
    // A stopped clock and a reset Application make sure that the values checked below come from
    // the start of the menu and were not there before.
    Time::SetTimeScale(0);
    Application::Reset();
    OpenMenu();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Application::neverSleep());
    EXPECT_EQ(Prefs::GetString("ControlType"), "Touch");
    EXPECT_EQ(TextOf("MoneyAvail"), "1234");

    // The control default is only for a profile without one, so a stored choice has to survive
    // another start of the menu.
    Prefs::SetString("ControlType", "Tilt");
    engine.scenes().LoadScene("Menu");
    Advance(2.0 / 60);
    EXPECT_EQ(Prefs::GetString("ControlType"), "Tilt");
}

TEST_F(MenuManagerTest, NamePopUpStoresTheTypedNameAndReturnsToTheDefaultPage) {
    OpenMenu();
    Tap("showNamePop()");
    ASSERT_TRUE(Shown("NamePop"));
    // Looked up while the pop-up is open, since Find does not see hidden objects. The pointer is
    // used again after the pop-up has closed and reopened, so the pop-up must be hidden and shown,
    // not rebuilt.
    auto* field = GameObject::Find("NameText")->GetComponent<InputField>();
    UIEventSystem::Current().SetFocus(field);
    UIEventSystem::Current().QueueText("Ayla");
    // Queued text reaches the focused field when a frame runs, so saving has to wait for one.
    Advance(1.0 / 60);
    Tap("SaveName()");
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Ayla");
    EXPECT_FALSE(Shown("NamePop"));
    EXPECT_TRUE(Shown("MainMenu"));

    // Opened again, it shows the stored name; emptied, SAVE keeps the stored one.
    Tap("showNamePop()");
    EXPECT_EQ(field->text(), "Ayla");
    field->SetText("");
    Tap("SaveName()");
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Ayla");
    EXPECT_FALSE(Shown("NamePop"));
}

TEST_F(MenuManagerTest, ForeignProfileValuesAndPageNumbersFallBackWithALogLine) {
    Prefs::SetInt("TotalMoney", -50);
    // A count that is too high still counts as progress, so quick race is open, whereas negative
    // money is shown as 0.
    Prefs::SetInt("LevelsUnlocked", 1000);
    OpenMenu();
    EXPECT_EQ(TextOf("MoneyAvail"), "0");
    EXPECT_TRUE(Log::Contains("TotalMoney = -50"));
    EXPECT_FALSE(Shown("QuicRacekLock"));

    // Called directly, since these numbers lie outside the five pages. They clamp to the nearest
    // end: 7 opens page 4, Settings, and -1 opens page 0, the main menu.
    MenuManager::instance->ShowMenu(7);
    EXPECT_TRUE(Shown("Settings"));
    MenuManager::instance->ShowMenu(-1);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_TRUE(Log::Contains("ShowMenu: no page 7"));
}

}  // namespace
}  // namespace redline::testing
