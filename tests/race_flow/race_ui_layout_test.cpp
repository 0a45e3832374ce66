// The race canvas as a player meets it: every button of a stage lies on the screen and is what a
// tap at its centre reaches, and the objects carry the names the automation relies on.

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

// Adds one check to the race fixture. Its helper returns void because GoogleTest's ASSERT macros
// need that, and a failed ASSERT leaves only the helper, so the test goes on to the next button.
class RaceUiLayoutTest : public RaceSceneTest {
  protected:
    // The button a tap at the centre of `name` reaches, checked to lie inside the canvas.
    void ExpectTappable(const std::string& name) {
        // The helper is called in loops, so the trace tells which button a failure belongs to.
        SCOPED_TRACE(name);
        // The lookup doubles as the visibility check: a null result is reported as "not shown".
        GameObject* target = GameObject::Find(name);
        ASSERT_NE(target, nullptr) << "not shown";
        auto placement = UiLayout::Of(*target);
        ASSERT_TRUE(placement);
        Canvas* canvas = UiLayout::RootCanvasOf(*target);
        const Rect& r = placement->rect;
        // Two opposite corners are enough to bound an upright rectangle, so both lying inside the
        // canvas puts the whole button inside.
        for (Vector2 corner : {r.min(), r.max()}) {
            Vector2 p = placement->toCanvas.Apply(corner);
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x, canvas->size().x);
            EXPECT_LE(p.y, canvas->size().y);
        }
        // The centre goes from the button's own rectangle to canvas units and then to screen
        // units, which is what the raycast takes.
        Vector2 screen = canvas->CanvasToScreen(placement->toCanvas.Apply(r.center()));
        GameObject* hit = UIEventSystem::Current().RaycastTopMost(screen);
        ASSERT_NE(hit, nullptr);
        // The topmost hit may be a child such as a label, so the button is looked up through its
        // parents. A panel covering the centre would lead to a different button or to none.
        EXPECT_EQ(hit->GetComponentInParent<Button>(), target->GetComponent<Button>());
    }
};

// Walks the stages in playing order, since each tap opens the stage checked next.
TEST_F(RaceUiLayoutTest, EachStagesButtonsAreOnScreenAndReachable) {
    StartPlainRace();
    Frames(1);
    for (const char* b : {"WatchNitroVideo()", "ShowFullNitroPop(false)"}) ExpectTappable(b);
    ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    for (const char* b : {"Accelerate(1)", "PauseGame(true)", "SwitchCam()", "ToggleHeadLight()"})
        ExpectTappable(b);
    ASSERT_TRUE(Tap("PauseGame(true)"));
    for (const char* b : {"PauseGame(false)", "Restart()", "GotoMenu()"}) ExpectTappable(b);
    ASSERT_TRUE(Tap("PauseGame(false)"));
    EXPECT_EQ(GameObject::Find("NitroButton(true)"), nullptr) << "no nitro before the launch";
    // The launch comes eleven seconds of game time after the offer closes, and the pause added
    // nothing to that; the extra tenth steps past it.
    Seconds(11.1f);
    ExpectTappable("ShiftUp()");
    ExpectTappable("NitroButton(true)");
    // These panels are switched on by hand instead of being played up to. The reminder is switched
    // off again before the instruction panel is checked, so it cannot cover that panel's button.
    race().updateReminderPop->SetActive(true);
    for (const char* b : {"CloseupdatePanel(true)", "CloseupdatePanel(false)"}) ExpectTappable(b);
    race().updateReminderPop->SetActive(false);
    race().InstructionPanel->SetActive(true);
    ExpectTappable("CloseInstruction()");
}

// Level 10 has boss pop-ups. The player's pop-up opens only once the boss's is closed, which fixes
// the order of the checks.
TEST_F(RaceUiLayoutTest, BossPopUpButtonsAreReachable) {
    StartRace(10, 5);
    CloseOffer();
    ExpectTappable("CloseBossPopups()");
    ASSERT_TRUE(Tap("CloseBossPopups()"));
    ExpectTappable("ClosePlyrPopups()");
}

TEST_F(RaceUiLayoutTest, ObjectsReferencedByTheControllerCarryTheirFieldsNames) {
    StartPlainRace();
    Frames(1);
    GameManager& m = race();
    const std::pair<const Object*, const char*> named[] = {
        {m.PausePanel.get(), "PausePanel"},
        {m.HelpPanel.get(), "HelpPanel"},
        {m.HelpHighlighter.get(), "HelpHighlighter"},
        {m.InstructionPanel.get(), "InstructionPanel"},
        {m.FullNitroPanel.get(), "FullNitroPanel"},
        {m.updateReminderPop.get(), "updateReminderPop"},
        {m.Winpage.get(), "Winpage"},
        {m.LosePage.get(), "LosePage"},
        {m.BossPopupsParents.get(), "BossPopupsParents"},
        {m.Bpopup3.get(), "Bpopup3"},
        {m.Ppopup4.get(), "Ppopup4"},
    };
    for (auto [object, name] : named) {
        ASSERT_NE(object, nullptr) << name;
        // The cast is valid only while each entry in the list above is a GameObject. Components
        // belong in the second list, where the name is read from the owning object.
        EXPECT_EQ(static_cast<const GameObject*>(object)->name, name);
    }
    const std::pair<Component*, const char*> widgets[] = {
        {m.AccelButton.get(), "AccelButton"}, {m.ShiftButton.get(), "ShiftButton"},
        {m.ShiftRegion.get(), "ShiftRegion"}, {m.RPMNeedle.get(), "RPMNeedle"},
        {m.RPMFillBar.get(), "RPMFillBar"},   {m.MetreGlow.get(), "MetreGlow"},
        {m.ShiftGlow.get(), "ShiftGlow"},     {m.NitroFill.get(), "NitroFill"},
        {m.AIStatusBar.get(), "AIStatusBar"}, {m.PlayerStatusBar.get(), "PlayerStatusBar"},
        {m.AIPoint.get(), "AIPoint"},         {m.PlayerPoint.get(), "PlayerPoint"},
        {m.SpeedText.get(), "SpeedText"},     {m.GearText.get(), "GearText"},
    };
    for (auto [widget, name] : widgets) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->gameObject().name, name);
    }
    // Both sizes are asserted because the loop reads indices 0 to 3.
    ASSERT_EQ(m.GreetText.size(), 4u);
    ASSERT_EQ(m.GreetTextStart.size(), 4u);
    // The number at the end of each name is the grade's enum value, which the start grade test
    // uses to find its greeting.
    for (int grade = 0; grade < 4; ++grade) {
        EXPECT_EQ(m.GreetText[grade]->name, "GreetText" + std::to_string(grade));
        EXPECT_EQ(m.GreetTextStart[grade]->name, "GreetTextStart" + std::to_string(grade));
    }
}

TEST_F(RaceUiLayoutTest, SnapshotShowsTheControllersFields) {
    StartRace(6, 2);
    Frames(1);
    auto fields = driver.Snapshot()["fields"]["GameManager"];
    EXPECT_EQ(fields["SelLevel"], 6);
    EXPECT_EQ(fields["SelBike"], 2);
    EXPECT_EQ(fields["RaceStarted"], false);
    // The snapshot holds JSON numbers, so the length is read back as a double and compared with a
    // small tolerance.
    EXPECT_NEAR(fields["TotalTrackLength"].get<double>(), kEndZ - kStartZ, 1e-4);
}

}  // namespace
}  // namespace redline::testing

namespace redline::testing {
namespace {

// Drives the same start through text commands alone, so it covers the replies as well as the race.
TEST_F(RaceUiLayoutTest, TheDriversCommandLinesRunARaceStart) {
    StartPlainRace();
    EXPECT_EQ(driver.Execute("advance 0.1")["scene"], "Track");
    EXPECT_EQ(driver.Execute("tap ShowFullNitroPop(false)")["ok"], true);
    EXPECT_EQ(driver.Execute("press Accelerate(1)")["ok"], true);
    ASSERT_EQ(driver.Execute("advance 11.1")["ok"], true);
    // Hiding the accelerator at the launch also ends the press on it, so this release is expected
    // to be refused.
    EXPECT_EQ(driver.Execute("release Accelerate(1)")["ok"], false) << "the accelerator went with the launch";
    auto snapshot = driver.Execute("snapshot");
    auto active = snapshot["active"];
    EXPECT_NE(std::find(active.begin(), active.end(), "ShiftButton"), active.end());
    EXPECT_EQ(std::find(active.begin(), active.end(), "AccelButton"), active.end());
    EXPECT_EQ(snapshot["texts"]["GearText"], "1st");
    EXPECT_EQ(snapshot["fields"]["GameManager"]["RaceStarted"], true);
    EXPECT_EQ(driver.Execute("key P down")["ok"], true);
    // Time is advanced between key down and key up so that a frame can see each state; the zero
    // time scale at the end shows that P paused the race.
    ASSERT_EQ(driver.Execute("advance 0.02")["ok"], true);
    ASSERT_EQ(driver.Execute("key P up")["ok"], true);
    ASSERT_EQ(driver.Execute("advance 0.02")["ok"], true);
    EXPECT_EQ(driver.Execute("snapshot")["timeScale"], 0.0);
}

}  // namespace
}  // namespace redline::testing
