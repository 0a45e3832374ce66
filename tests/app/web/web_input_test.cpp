// The browser's touches, mouse and keys as the game receives them: fingers on buttons at the
// page's pixel ratio, cancelled touches, the page's back as the back key, and keys by their code.
// The handlers that call WebInput are the browser's (web_events.cpp); here the calls are made
// as they would make them.

#include "app/web/web_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/key_binding.h"
#include "platform/ui/ui_test_scene.h"

using namespace redline;
using namespace redline::testing;

namespace {

using Events = std::vector<std::string>;
using Phase = WebInput::Phase;

class WebInputTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // The frame after the browser delivered what the test did.
    void Frame() {
        input.Flush(engine);
        engine.Frame(1.0 / 60);
    }
    // A point given from the canvas centre in design units, in page pixels at the test's ratio.
    [[nodiscard]] Vector2 Page(Vector2 fromCentre) const {
        const Vector2 screen = ScreenAt(fromCentre);
        return {screen.x / ratio, screen.y / ratio};
    }

    ButtonLog log;
    Engine engine;
    float ratio = 2;  // a phone's screen: two device pixels per page pixel
    int gestures = 0;
    WebInput input{[this] { return CanvasPlacement{0, 0, 1280 / ratio, 720 / ratio, false, ratio}; },
                   [this](bool) { ++gestures; }};
};

TEST_F(WebInputTest, TwoFingersHoldTwoButtonsEachOnItsOwn) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "ShiftUp()", {-400, -200}, {200, 200}, log);
    MakeButton(canvas, "NitroButton(true)", {400, -200}, {200, 200}, log);
    const Vector2 shift = Page({-400, -200}), nitro = Page({400, -200});

    input.Touch(Phase::Down, 17, shift.x, shift.y);
    Frame();
    input.Touch(Phase::Down, 42, nitro.x, nitro.y);
    Frame();
    EXPECT_EQ(log.events, (Events{"ShiftUp().down", "NitroButton(true).down"}));

    // The shift thumb lifts while the other still holds nitro: only the shift clicks.
    input.Touch(Phase::Up, 17, shift.x, shift.y);
    Frame();
    EXPECT_EQ(log.events,
              (Events{"ShiftUp().down", "NitroButton(true).down", "ShiftUp().up", "ShiftUp().click"}));
    input.Touch(Phase::Move, 42, nitro.x + 3, nitro.y);
    input.Touch(Phase::Up, 42, nitro.x + 3, nitro.y);
    Frame();
    EXPECT_EQ(log.events.back(), "NitroButton(true).click");
    EXPECT_EQ(log.events.size(), 6u);
}

TEST_F(WebInputTest, ACancelledTouchLetsGoWithoutAClick) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Accelerate(1)", {0, 0}, {300, 300}, log);
    const Vector2 at = Page({0, 0});
    input.Touch(Phase::Down, 5, at.x, at.y);
    Frame();
    // The system took the touch (a swipe from the edge, a call coming in).
    input.Touch(Phase::Cancel, 5, at.x, at.y);
    Frame();
    EXPECT_EQ(log.events, (Events{"Accelerate(1).down", "Accelerate(1).up"}));
    EXPECT_EQ(input.PointerOf(5, false), std::nullopt) << "its pointer is free again";
}

TEST_F(WebInputTest, FingersGetPointersOfTheirOwnAndGiveThemBack) {
    std::vector<int> pointers;
    for (long id = 100; id < 115; ++id) pointers.push_back(*input.PointerOf(id, true));
    EXPECT_EQ(pointers.front(), 1) << "pointer 0 is the mouse";
    EXPECT_EQ(pointers.back(), 15);
    EXPECT_EQ(input.PointerOf(200, true), std::nullopt) << "a sixteenth finger has none";
    EXPECT_EQ(input.PointerOf(104, true), 5) << "a finger keeps its pointer";

    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Play", {0, 0}, {300, 300}, log);
    const Vector2 at = Page({0, 0});
    input.Touch(Phase::Up, 999, at.x, at.y);  // began before the game listened
    Frame();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(WebInputTest, MouseAndTouchDoNotBothClick) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Play", {0, 0}, {300, 300}, log);
    const Vector2 at = Page({0, 0});
    input.Mouse(Phase::Up, 0, at.x, at.y);    // an up without its down
    input.Mouse(Phase::Down, 2, at.x, at.y);  // the right button
    Frame();
    EXPECT_TRUE(log.events.empty());
    input.Mouse(Phase::Down, 0, at.x, at.y);
    input.Mouse(Phase::Up, 0, at.x, at.y);
    Frame();
    EXPECT_EQ(log.events, (Events{"Play.down", "Play.up", "Play.click"}));
}

TEST_F(WebInputTest, ThePagesBackIsTheBackKeyPressedAndReleased) {
    auto& canvas = MakeCanvas();
    auto& back = MakeButton(canvas, "ShowMenu(0)", {0, 0}, {100, 100}, log);
    back.AddComponent<KeyBinding>(Key::Escape);
    input.Back();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape)) << "released in the next frame, as a key";
    EXPECT_EQ(log.events, (Events{"ShowMenu(0).down", "ShowMenu(0).up", "ShowMenu(0).click"}));
}

TEST(CanvasPlacement, AnUprightPageTurnsTheGameAQuarterTurnClockwise) {
    // A 360 x 640 phone held upright, its safe area 10 px in from the left and 20 from the top, two
    // device pixels per page pixel: the landscape canvas is 1280 x 720 and lies turned.
    const CanvasPlacement turned{10, 20, 360, 640, true, 2};
    const auto near = [](Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    EXPECT_TRUE(near(CanvasPixelAt(turned, {370, 20}), {0, 0}))
        << "the canvas's top-left at the box's top-right";
    EXPECT_TRUE(near(CanvasPixelAt(turned, {10, 660}), {1280, 720}));
    EXPECT_TRUE(near(CanvasPixelAt(turned, {370, 660}), {1280, 0}));
    for (Vector2 pixel : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{333, 71}})
        EXPECT_TRUE(near(CanvasPixelAt(turned, PagePointOf(turned, pixel)), pixel));

    const CanvasPlacement upright{10, 20, 640, 360, false, 3};
    EXPECT_TRUE(near(CanvasPixelAt(upright, {10, 20}), {0, 0}));
    EXPECT_TRUE(near(CanvasPixelAt(upright, {650, 380}), {1920, 1080}));
    EXPECT_TRUE(near(PagePointOf(upright, {960, 540}), {330, 200}));
}

TEST_F(WebInputTest, KeysByTheirCodeWithoutTheBrowsersRepeats) {
    EXPECT_EQ(KeyOfCode("Space"), Key::Space);
    EXPECT_EQ(KeyOfCode("KeyN"), Key::N);
    EXPECT_EQ(KeyOfCode("BrowserBack"), Key::Escape);
    EXPECT_EQ(KeyOfCode("NumpadEnter"), Key::Return);
    EXPECT_EQ(KeyOfCode("F5"), std::nullopt) << "the browser's own keys stay the browser's";

    EXPECT_TRUE(input.KeyDown("Space", " ", false));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(input.KeyDown("Space", " ", true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "a repeat is no new press";
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(input.KeyUp("Space"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(input.KeyDown("F5", "F5", false)) << "a named key is no text";
    EXPECT_FALSE(input.KeyUp("F5"));
}

}  // namespace
