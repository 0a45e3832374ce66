/*
 * Checks that a key bound to a button acts as a pointer held on it: key down presses, key up
 * releases and clicks. Two buttons share the Space key and only one is active at a time, as set up
 * by the fixture and swapped by Launch. Key changes are queued on the engine's input and take
 * effect in the next frame, after which the tests compare the shared log.
 */
#include "platform/ui/key_binding.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_event_system.h"
#include "ui_test_scene.h"

using namespace redline;
using namespace redline::testing;

namespace {

using Events = std::vector<std::string>;

// The race's two Space buttons: the accelerator before the launch, the shift button after it.
class KeyBindingTest : public ::testing::Test {
  protected:
    // Both buttons are bound before the second is hidden, so each test starts with two bindings on
    // the same key and one live button.
    void SetUp() override {
        Screen::SetSize(1280, 720);
        auto& canvas = MakeCanvas();
        accel = &MakeButton(canvas, "AccelButton", {-300, 0}, {100, 100}, log);
        accel->AddComponent<KeyBinding>(Key::Space);
        shift = &MakeButton(canvas, "ShiftButton", {300, 0}, {100, 100}, log);
        shift->AddComponent<KeyBinding>(Key::Space);
        shift->SetActive(false);
    }
    void Send(redline::Key k, bool down) {
        engine.input().Queue(k, down);
        engine.Frame(1.0 / 60);
    }
    // Hides one button before showing the other, so the two are never active together.
    void Launch() {
        accel->SetActive(false);
        shift->SetActive(true);
    }

    ButtonLog log;  // outlives the engine, whose teardown may still report
    Engine engine;
    GameObject* accel = nullptr;
    GameObject* shift = nullptr;
};

TEST_F(KeyBindingTest, KeyDownPressesAndKeyUpReleasesAndClicks) {
    Send(Key::Space, true);
    EXPECT_EQ(log.events, (Events{"AccelButton.down"}));
    // Half a second of further frames with the key still down must add nothing to the log.
    engine.Advance(0.5);
    EXPECT_EQ(log.events.size(), 1u) << "holding the key is one press";
    Send(Key::Space, false);
    EXPECT_EQ(log.events, (Events{"AccelButton.down", "AccelButton.up", "AccelButton.click"}));
}

TEST_F(KeyBindingTest, OnlyTheActiveButtonOfTheKeyReacts) {
    Launch();
    Send(Key::Space, true);
    Send(Key::Space, false);
    EXPECT_EQ(log.events, (Events{"ShiftButton.down", "ShiftButton.up", "ShiftButton.click"}));
}

TEST_F(KeyBindingTest, AHoldAcrossTheLaunchNeitherShiftsNorReleasesTheHiddenButton) {
    Send(Key::Space, true);
    Launch();
    // The key went down on a button that is now hidden, so the release reaches neither: no up for
    // the old one, and no up or click for the new one, which never saw the press.
    Send(Key::Space, false);
    EXPECT_EQ(log.events, (Events{"AccelButton.down"}));
    Send(Key::Space, true);
    EXPECT_EQ(log.events, (Events{"AccelButton.down", "ShiftButton.down"}));
}

TEST_F(KeyBindingTest, APressThatShowsTheOtherButtonDoesNotPressItToo) {
    // The log's own listener was added first, so the down is recorded before the swap. The swap
    // then happens while the key press is still being handled, and the newly shown button must not
    // take that same press.
    accel->GetComponent<Button>()->onPointerDown.AddListener([this] { Launch(); });
    Send(Key::Space, true);
    EXPECT_EQ(log.events, (Events{"AccelButton.down"}));
}

TEST_F(KeyBindingTest, DownAndUpInOneFrameIsATap) {
    // Both changes wait in the queue for one frame. Looking only at the key's state at the end of
    // the frame would lose the tap.
    engine.input().Queue(Key::Space, true);
    engine.input().Queue(Key::Space, false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log.events, (Events{"AccelButton.down", "AccelButton.up", "AccelButton.click"}));
}

TEST_F(KeyBindingTest, UnusableButtonsAndOtherKeysDoNothing) {
    accel->GetComponent<Button>()->interactable = false;
    Send(Key::Space, true);
    Send(Key::Space, false);
    // The button is made usable again so that the second half proves the key alone is the reason
    // nothing happens.
    accel->GetComponent<Button>()->interactable = true;
    Send(Key::N, true);
    Send(Key::N, false);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(KeyBindingTest, KeysAreTextWhileAFieldIsFocused) {
    auto& field = accel->AddComponent<InputField>();
    // Focus is what diverts the key, not the field's presence: after EndEdit the same key presses
    // the button again.
    field.Focus();
    Send(Key::Space, true);
    Send(Key::Space, false);
    EXPECT_TRUE(log.events.empty());
    field.EndEdit();
    Send(Key::Space, true);
    EXPECT_EQ(log.events, (Events{"AccelButton.down"}));
}

}  // namespace
