/*
 * Drives the interface through queued pointer, wheel, text and key input, and checks which element
 * reacts. Queued input is handled when the engine runs a frame, while Press, Release, Click and
 * FindButton answer at once. Points are given from the canvas centre with y up and turned into
 * screen pixels by ScreenAt, which relies on the 1280 x 720 screen set by the fixture. Most
 * results are read from one button log, where the order of the entries matters as much as their
 * presence.
 */
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

using namespace redline;
using namespace redline::testing;

namespace {

using Events = std::vector<std::string>;

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // Down and up are queued together and handled in a single frame, so a tap needs no frame
    // between them.
    void Tap(Vector2 fromCentre) {
        events().QueuePointerDown(ScreenAt(fromCentre));
        events().QueuePointerUp(ScreenAt(fromCentre));
        engine.Frame(1.0 / 60);
    }
    UIEventSystem& events() { return UIEventSystem::Current(); }

    ButtonLog log;  // outlives the engine, whose teardown may still report
    Engine engine;
};

TEST_F(PointerTest, TapReachesTheTopMostButtonUnderThePoint) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Under", {0, 0}, {200, 200}, log);
    MakeButton(canvas, "Over", {50, 0}, {200, 200}, log);  // later sibling: drawn on top
    // The first button covers x from -100 to 100 and the second from -50 to 150. At -80 only the
    // first is under the point; at 80 both are, and the later one wins.
    Tap({-80, 0});
    Tap({80, 0});
    EXPECT_EQ(log.events,
              (Events{"Under.down", "Under.up", "Under.click", "Over.down", "Over.up", "Over.click"}));
}

TEST_F(PointerTest, ALabelInsideAButtonPassesTheTapToTheButton) {
    auto& canvas = MakeCanvas();
    auto& button = MakeButton(canvas, "BuyCar()", {0, 0}, {200, 80}, log);
    // The label covers the tapped point and has no button of its own, so the events must go to the
    // button it sits in.
    auto& label = MakeRect(button, "Label", {0, 0}, {180, 60});
    label.AddComponent<Text>().text = "Buy";
    Tap({0, 0});
    EXPECT_EQ(log.events, (Events{"BuyCar().down", "BuyCar().up", "BuyCar().click"}));
}

TEST_F(PointerTest, PanelsAndUnusableButtonsOnTopBlockTheTap) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Play", {0, 0}, {200, 200}, log);
    auto& blocker = MakePanel(canvas, "PausePanel", {0, 0}, {400, 400});
    Tap({0, 0});
    EXPECT_TRUE(log.events.empty()) << "a panel drawn above the button takes the hit";

    // The panel stays visible but stops taking hits, so the next taps depend only on the button
    // placed above it.
    blocker.GetComponent<Image>()->raycastTarget = false;
    auto& greyed = MakeButton(canvas, "Greyed", {0, 0}, {100, 100}, log);
    greyed.GetComponent<Button>()->interactable = false;
    Tap({0, 0});
    EXPECT_TRUE(log.events.empty()) << "a button that cannot be used still covers what is under it";

    greyed.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(log.events, (Events{"Play.down", "Play.up", "Play.click"}))
        << "an inactive button is not there";
}

TEST_F(PointerTest, HigherSortingOrderCanvasLiesOnTop) {
    // The canvas with the higher order is created first, so creation order would give the opposite
    // result.
    auto& popups = MakeCanvas("Popups", 10);
    auto& hud = MakeCanvas("Hud", 0);
    MakeButton(popups, "Close()", {0, 0}, {100, 100}, log);
    MakeButton(hud, "ShiftButton", {0, 0}, {300, 300}, log);
    Tap({0, 0});
    // The small button ends 50 units from the centre and the large one 150, so this point lies
    // only on the large one.
    Tap({120, 0});
    EXPECT_EQ(log.events, (Events{"Close().down", "Close().up", "Close().click", "ShiftButton.down",
                                  "ShiftButton.up", "ShiftButton.click"}));
}

TEST_F(PointerTest, ClickOnlyWhenReleasedOverTheSameButton) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Nitro", {-200, 0}, {100, 100}, log);
    MakeButton(canvas, "Other", {200, 0}, {100, 100}, log);
    events().QueuePointerDown(ScreenAt({-200, 0}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log.events, (Events{"Nitro.down"}));
    EXPECT_TRUE(canvas.transform().Find("Nitro")->gameObject().GetComponent<Button>()->isPressed());
    // The release lands on the other button. The one that was pressed still gets its up, so it
    // cannot stay stuck down, and the other gets nothing because it was never pressed.
    events().QueuePointerUp(ScreenAt({200, 0}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log.events, (Events{"Nitro.down", "Nitro.up"})) << "released elsewhere: up, but no click";
}

TEST_F(PointerTest, CanvasGroupsTurnOffHitsOrUse) {
    auto& canvas = MakeCanvas();
    MakeButton(canvas, "Back", {0, 0}, {300, 300}, log);
    auto& page = MakeRect(canvas, "Page", {0, 0}, {200, 200});
    auto& group = page.AddComponent<CanvasGroup>();
    MakeButton(page, "Claim", {0, 0}, {100, 100}, log);

    // Turning off interactable disables the inner button but leaves it in the way, so the larger
    // button behind it hears nothing either.
    group.interactable = false;
    Tap({0, 0});
    EXPECT_TRUE(log.events.empty());

    group.interactable = true;
    // Now the whole group is ignored by hit testing and the tap falls through to the button
    // behind, although the group is interactable again.
    group.blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(log.events, (Events{"Back.down", "Back.up", "Back.click"}));
}

TEST_F(PointerTest, AButtonScaledToNothingCannotBeHit) {
    auto& canvas = MakeCanvas();
    auto& close = MakeButton(canvas, "CloseBtn", {0, 0}, {100, 100}, log);
    // With x and y scaled to 0 the rectangle has no area, so even its own centre must not count as
    // a hit.
    close.transform().SetLocalScale({0, 0, 1});
    Tap({0, 0});
    EXPECT_TRUE(log.events.empty());
}

TEST_F(PointerTest, UpListenersThatHideTheButtonPreventTheClick) {
    auto& canvas = MakeCanvas();
    auto& go = MakeButton(canvas, "Once", {0, 0}, {100, 100}, log);
    // Up is sent before click, and the button's state is looked at again in between, so hiding it
    // here stops the click. The up is still logged because the log's listener was added earlier.
    go.GetComponent<Button>()->onPointerUp.AddListener([&] { go.SetActive(false); });
    Tap({0, 0});
    EXPECT_EQ(log.events, (Events{"Once.down", "Once.up"}));
}

TEST_F(PointerTest, DirectCallsDeliverTheSameEventsAtOnce) {
    auto& canvas = MakeCanvas();
    auto& accel = MakeButton(canvas, "AccelButton", {0, 0}, {100, 100}, log);
    Button& b = *accel.GetComponent<Button>();
    // No frame is run in this test: each call delivers its events before it returns, and its
    // result tells whether it did anything.
    EXPECT_TRUE(events().Press(b));
    EXPECT_FALSE(events().Press(b)) << "already held";
    EXPECT_EQ(log.events, (Events{"AccelButton.down"}));
    EXPECT_TRUE(events().Release(b));
    EXPECT_FALSE(events().Release(b)) << "not held any more";
    // Click runs the whole sequence of down, up and click, which doubles the log from three
    // entries to six. On an unusable button it returns false and adds none.
    EXPECT_TRUE(events().Click(b));
    EXPECT_EQ(log.events, (Events{"AccelButton.down", "AccelButton.up", "AccelButton.click",
                                  "AccelButton.down", "AccelButton.up", "AccelButton.click"}));
    b.interactable = false;
    EXPECT_FALSE(events().Click(b));
    EXPECT_EQ(log.events.size(), 6u);
}

TEST_F(PointerTest, FindButtonTakesTheActiveUsableTopMostOfThatName) {
    auto& menu = MakeCanvas("Menu", 0);
    auto& popup = MakeCanvas("Popup", 1);
    auto& inMenu = MakeButton(menu, "Close()", {0, 0}, {10, 10}, log);
    auto& inPopup = MakeButton(popup, "Close()", {0, 0}, {10, 10}, log);
    // This button is the only one of its name, so a search for it has no usable match and must
    // return null, not the locked button.
    auto& locked = MakeButton(menu, "Level (7)", {0, 0}, {10, 10}, log);
    locked.GetComponent<Button>()->interactable = false;

    EXPECT_EQ(events().FindButton("Close()"), inPopup.GetComponent<Button>());
    // With the upper one hidden, the search falls back to the button of the same name on the lower
    // canvas.
    inPopup.SetActive(false);
    EXPECT_EQ(events().FindButton("Close()"), inMenu.GetComponent<Button>());
    EXPECT_EQ(events().FindButton("Level (7)"), nullptr);
    EXPECT_EQ(events().FindButton("Nowhere"), nullptr);
}

// Guards how listeners survive copying. A listener that kept pointing at the template's component
// would raise the wrong counter, and every row made from one template would act on the same
// object.
TEST_F(PointerTest, CopiedButtonsCallTheCopiesOfTheirTargets) {
    struct Counter : Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    auto original = GameObject::CreateTemplate("Row");
    auto& counter = original->AddComponent<Counter>();
    auto& button = original->AddComponent<Button>();
    // The target is given as a component and a method, which lets the copy be tied to its own
    // component; a lambda that captured the counter would hide it.
    button.onClick.AddListener(counter, &Counter::Hit);

    MakeCanvas();
    auto& copy = GameObject::Instantiate(*original);
    ASSERT_TRUE(events().Click(*copy.GetComponent<Button>()));
    EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter.hits, 0);
}

TEST_F(PointerTest, TextFieldTakesTypingUntilReturn) {
    auto& canvas = MakeCanvas();
    auto& fieldObject = MakePanel(canvas, "NameText", {0, 0}, {300, 60});
    auto& field = fieldObject.AddComponent<InputField>();
    auto& label = MakeRect(fieldObject, "Text", {0, 0}, {280, 50}).AddComponent<Text>();
    // The label mirrors what is typed, so the test can read the text either from the field or from
    // the label.
    field.textComponent = Ref<Text>(label);
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    // Queued before the tap, this text arrives while nothing has focus, and it must be dropped
    // instead of being kept for the field.
    events().QueueText("ignored");
    Tap({0, 0});
    EXPECT_TRUE(field.isFocused());
    events().QueueText("Jos\xC3\xA9 Luis");  // "José Luis": the limit counts characters
    engine.Frame(1.0 / 60);
    // Six characters fit: J, o, s, é, the space and L. In UTF-8 they take seven bytes, so a limit
    // counted in bytes would have cut the L.
    EXPECT_EQ(field.text(), "Jos\xC3\xA9 L");
    engine.input().Queue(Key::Backspace, true);
    engine.input().Queue(Key::Backspace, false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(field.text(), "Jos\xC3\xA9 ");
    // The line break is dropped and does not end the edit, while the X after it is kept and brings
    // the text back to six characters.
    events().QueueText("\nX");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(label.text, "Jos\xC3\xA9 X");

    // Only the Return key ends the edit, and the listener gets the final text exactly once.
    engine.input().Queue(Key::Return, true);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Jos\xC3\xA9 X"}));
}

TEST_F(PointerTest, TapElsewhereEndsTheEdit) {
    auto& canvas = MakeCanvas();
    auto& field = MakePanel(canvas, "NameText", {0, 0}, {300, 60}).AddComponent<InputField>();
    int ended = 0;
    field.onEndEdit.AddListener([&](const std::string&) { ++ended; });
    Tap({0, 0});
    // The field reaches 30 units above the centre, so this tap lands on nothing, which still takes
    // the focus away and reports the end once.
    Tap({0, 200});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, 1);
}

// A viewport 200 units high over content 1000 units high, which leaves 800 units of travel. The
// button's centre is 50 units below the content's top, so at the start it covers 10 to 90 units
// below the viewport's top, or y 10 to 90 from the canvas centre.
class ScrollTest : public PointerTest {
  protected:
    void SetUp() override {
        PointerTest::SetUp();
        auto& canvas = MakeCanvas();
        auto& view = MakePanel(canvas, "LevelScroll", {0, 0}, {400, 200});
        scroll = &view.AddComponent<ScrollRect>();
        auto& content = MakeRect(view, "Content", {0, 0}, {400, 1000});
        auto& rt = *content.GetComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1};  // hangs from the viewport's top
        scroll->content = Ref<RectTransform>(rt);
        // Only vertical movement is left, so the tests need to look at y alone.
        scroll->horizontal = false;
        auto& level =
            *MakeButton(content, "Level (1)", {0, -50}, {300, 80}, log).GetComponent<RectTransform>();
        // The anchor moves to the content's top edge, which makes the -50 given above a distance
        // from the top instead of from the centre.
        level.anchorMin = level.anchorMax = {0.5f, 1};
        content_ = &rt;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollTest, PositionRunsFromTheBottomEdgeToTheTopEdge) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1) << "starts showing the top";
    scroll->SetNormalizedPosition({0, 0});
    // Position 0 is the bottom, where the content has moved up by its full travel, 1000 - 200 =
    // 800; position 0.5 gives half of that, 400.
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 800);
    scroll->ScrollBy({0, 5000});
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 800) << "never past the content's edge";
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 400);
}

TEST_F(ScrollTest, WheelScrollsTheViewUnderThePointer) {
    // A negative wheel value moves the content up, so the offset is positive: two notches times
    // the sensitivity.
    events().QueueScroll(ScreenAt({0, 0}), {0, -2});  // towards the content below
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 2 * scroll->scrollSensitivity);
}

TEST_F(ScrollTest, DraggingScrollsAndCancelsTheClick) {
    Vector2 at = ScreenAt({0, 50});
    events().QueuePointerDown(at);
    // Screen y grows downwards, so taking off 60 pixels moves the pointer up and carries the
    // content 60 units with it. The button still gets its up but no click, as the press has become
    // a drag.
    events().QueuePointerMove({at.x, at.y - 60});  // up the screen
    events().QueuePointerUp({at.x, at.y - 60});
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 60);
    EXPECT_EQ(log.events, (Events{"Level (1).down", "Level (1).up"}));

    log.events.clear();
    // The button has moved up with the content, so its centre is now 110 units above the canvas
    // centre. That is 10 units beyond the viewport's top, and it can still be hit because this
    // viewport has no mask.
    Vector2 button = ScreenAt({0, 50 + 60});
    events().QueuePointerDown(button);
    events().QueuePointerMove({button.x, button.y - 4});  // a shaky tap is still a tap
    events().QueuePointerUp({button.x, button.y - 4});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(log.events, (Events{"Level (1).down", "Level (1).up", "Level (1).click"}));
}

TEST_F(ScrollTest, AMaskedViewportKeepsTapsOffWhatIsScrolledOutOfIt) {
    scroll->gameObject().AddComponent<RectMask>();
    scroll->ScrollBy({0, 60});  // the button now reaches 50 units above the viewport's top
    // The scrolled button covers y from 70 to 150 and the viewport ends at 100. This point is on
    // the button but outside the mask; the next one, at 90, is inside both.
    Tap({0, 130});
    EXPECT_TRUE(log.events.empty());
    Tap({0, 90});
    EXPECT_EQ(log.events, (Events{"Level (1).down", "Level (1).up", "Level (1).click"}));
}

}  // namespace
