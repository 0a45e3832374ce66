/*
 * Checks how a canvas maps its 1280 x 720 reference resolution onto the screen and how rectangles
 * are laid out inside it. Each test builds objects with the scene helpers and reads the result
 * straight back, with no engine frame run in between. The screen size is static state that
 * outlives a test, so the fixture sets it before each one and puts the default back afterwards.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "param_names.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "ui_test_scene.h"

using namespace redline;
using namespace redline::testing;

namespace {

class CanvasTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    Engine engine;
};

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

// gtest finds this overload by argument-dependent lookup and uses it to print the case in failure
// messages instead of raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

class CanvasScale : public CanvasTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, CoversTheScreenWithTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    auto& canvas = *MakeCanvas().GetComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    // The canvas size is in design units, so multiplied by the scale it must give back the whole
    // screen, even where the aspect ratio differs from the reference.
    EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), float(c.width), 1e-2f);
    EXPECT_NEAR(canvas.size().y * canvas.scaleFactor(), float(c.height), 1e-2f);
}

// The two ratios blend as powers, not as a plain average. For 1920 x 720 they are 1.5 across and 1
// down: match 0 gives 1.5, match 1 gives 1, and 0.5 gives sqrt(1.5), where an average would give
// 1.25.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1}, ScaleCase{2560, 1440, 0.5f, 2},
                                           ScaleCase{640, 360, 0, 0.5f}, ScaleCase{1920, 720, 0, 1.5f},
                                           ScaleCase{1920, 720, 1, 1},
                                           ScaleCase{1920, 720, 0.5f, std::sqrt(1.5f)},
                                           ScaleCase{2560, 720, 0.5f, std::sqrt(2.0f)}),
                         PrintedName());

TEST_F(CanvasTest, ScreenPointsHaveTheirOriginTopLeftCanvasPointsBottomLeft) {
    Screen::SetSize(2560, 1440);
    auto& canvas = *MakeCanvas().GetComponent<Canvas>();
    // The scale is 2 here. Screen y is halved and taken from the canvas height, so 1440 becomes
    // 720 - 720 = 0; the other way, y 180 becomes (720 - 180) × 2 = 1080.
    EXPECT_EQ(canvas.ScreenToCanvas({0, 0}), Vector2(0, 720));
    EXPECT_EQ(canvas.ScreenToCanvas({2560, 1440}), Vector2(1280, 0));
    EXPECT_EQ(canvas.CanvasToScreen({640, 180}), Vector2(1280, 1080));
}

TEST_F(CanvasTest, HigherSortingOrderDrawsLaterWhateverTheSceneOrder) {
    auto& top = MakeCanvas("Top", 5);
    auto& bottom = MakeCanvas("Bottom", 0);
    // It has the highest order, so it would come last in the list if inactive canvases were
    // counted.
    auto& hidden = MakeCanvas("Hidden", 9);
    hidden.SetActive(false);
    auto order = Canvas::AllInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(&order[0]->gameObject(), &bottom);
    EXPECT_EQ(&order[1]->gameObject(), &top);
}

TEST_F(CanvasTest, AnchorsPivotAndSizePlaceTheRectangle) {
    auto& canvas = MakeCanvas();
    // Pinned to the top-right corner, 10 units in.
    auto& corner = GameObject::Create("corner", &canvas.transform());
    auto& rt = corner.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.sizeDelta = {200, 100};
    rt.SetAnchoredPosition({-10, -10});
    // The anchor is (1280, 720) and the pivot lands 10 units in, at (1270, 710). As the pivot is
    // the top-right corner, taking off 200 x 100 gives the lower-left corner (1070, 610).
    EXPECT_EQ(rt.canvasRect(), Rect(1070, 610, 200, 100));
    EXPECT_EQ(corner.transform().localPosition(), Vector3(-10, -10, 0))
        << "anchored position is the local position";

    // Stretched across the corner box with a 20 unit margin each side; a child at its left edge.
    auto& inner = GameObject::Create("inner", &corner.transform());
    auto& in = inner.AddComponent<RectTransform>();
    in.Stretch();
    // Between stretched anchors sizeDelta is added to the parent's size, so -40 leaves 160 x 60,
    // centred in the box.
    in.sizeDelta = {-40, -40};
    EXPECT_EQ(in.rect().size(), Vector2(160, 60));
    EXPECT_EQ(in.canvasRect(), Rect(1090, 630, 160, 60));
    auto& edge = GameObject::Create("edge", &inner.transform());
    auto& e = edge.AddComponent<RectTransform>();
    // Both anchors meet at the middle of the left edge, (1090, 660). The square is centred there,
    // so half of it lies outside its parent.
    e.anchorMin = e.anchorMax = {0, 0.5f};
    e.sizeDelta = {10, 10};
    EXPECT_EQ(e.canvasRect(), Rect(1085, 655, 10, 10));
}

TEST_F(CanvasTest, ScaleAndRotationActAboutThePivot) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas, "panel", {100, 0}, {200, 100});
    panel.transform().SetLocalScale({2, 2, 1});
    auto& rt = *panel.GetComponent<RectTransform>();
    // The pivot is at (740, 360), and doubling 200 x 100 about it gives 400 x 200 starting at
    // (540, 260).
    EXPECT_EQ(rt.canvasRect(), Rect(540, 260, 400, 200));

    // The scale goes back to 1 so that the quarter turn alone swaps width and height; the centre
    // must not move.
    panel.transform().SetLocalScale({1, 1, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    Rect turned = rt.canvasRect();
    EXPECT_NEAR(turned.width, 100, 1e-3f);
    EXPECT_NEAR(turned.height, 200, 1e-3f);
    EXPECT_NEAR(turned.center().x, 740, 1e-3f);
    EXPECT_NEAR(turned.center().y, 360, 1e-3f);
}

TEST_F(CanvasTest, CanvasFollowsTheScreenSize) {
    auto& canvas = MakeCanvas();
    // Height alone now sets the scale, so it stays 1 on the wider screen and the canvas grows to
    // 1920 units. The element has no size, so its x is the right anchor itself.
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1;
    auto& right = GameObject::Create("right", &canvas.transform());
    auto& rt = right.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 0.5f};
    rt.sizeDelta = {0, 0};
    Screen::SetSize(1920, 720);  // a wider screen shows more design units across
    EXPECT_NEAR(rt.canvasRect().x, 1920, 1e-3f);
}

}  // namespace
