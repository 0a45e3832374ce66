/*
 * Slides the content by measuring it and the viewport in the viewport's own space, working out a
 * permitted shift per axis and passing that to MoveContent. No scroll offset is stored: the
 * position is derived from where the content lies at each call. When measuring fails, moves do
 * nothing and the position reads as zero.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/ui_layout.h"

namespace redline {

namespace {
// The viewport and the content along one axis.
struct Span {
    float viewMin;
    float viewSize;
    float contentMin;
    float contentSize;
    // How far the content can travel inside the viewport (negative: it is the smaller one).
    [[nodiscard]] float range() const { return contentSize - viewSize; }
};
}  // namespace

// Both rectangles in the viewport's own space.
struct ScrollRect::Bounds {
    Rect view;
    Rect content;
    Affine2D viewToCanvas;

    [[nodiscard]] Span x() const { return {view.xMin(), view.width, content.xMin(), content.width}; }
    [[nodiscard]] Span y() const { return {view.yMin(), view.height, content.yMin(), content.height}; }
};

// Fails without content, when either rectangle is on no canvas, or when the viewport's mapping has
// no inverse, as with a zero scale. `out` is written only on success.
bool ScrollRect::Measure(Bounds& out) const {
    if (!content) return false;
    const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    auto view = UiLayout::Of(viewObject);
    auto inside = UiLayout::Of(content->gameObject());
    if (!view || !inside) return false;
    auto canvasToView = view->toCanvas.Inverse();
    if (!canvasToView) return false;
    Affine2D m = *canvasToView * inside->toCanvas;
    const Rect& r = inside->rect;
    Vector2 corners[] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // The content may be turned or scaled against the viewport, so the box around its four mapped
    // corners stands for it.
    Vector2 lo = m.Apply(corners[0]), hi = lo;
    for (Vector2 c : corners) {
        Vector2 p = m.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out = {view->rect, Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y), view->toCanvas};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!Measure(b)) return {0, 0};
    auto axis = [](Span s) {
        // With viewMin 0, viewSize 100, contentMin -50 and contentSize 300 the range is 200 and
        // the result 50 / 200 = 0.25. The range test also keeps an exact fit from dividing by
        // zero.
        return s.range() > 0 ? Mathf::Clamp01((s.viewMin - s.contentMin) / s.range()) : 0.0f;
    };
    return {axis(b.x()), axis(b.y())};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!Measure(b)) return;
    auto shift = [](Span s, float n) {
        // The inverse of the formula above: n = 0.25 with range 200 and viewMin 0 puts contentMin
        // at -50. Content that fits is lined up with viewMin.
        return (s.viewMin - Mathf::Clamp01(n) * std::max(0.0f, s.range())) - s.contentMin;
    };
    MoveContent({shift(b.x(), position.x), shift(b.y(), position.y)});
}

void ScrollRect::ScrollBy(Vector2 delta) {
    Bounds b;
    if (!Measure(b)) return;
    // The content's lower-left corner may travel between viewMin - range and viewMin.
    auto limit = [](Span s, float d) {
        // With viewMin 0, range 200 and contentMin -50, d = 80 is cut to a shift of 50. Raising a
        // negative range to zero keeps the lower limit from passing the upper one, which
        // std::clamp requires.
        return std::clamp(s.contentMin + d, s.viewMin - std::max(0.0f, s.range()), s.viewMin) - s.contentMin;
    };
    MoveContent({limit(b.x(), delta.x), limit(b.y(), delta.y)});
}

void ScrollRect::DragBy(Vector2 canvasDelta) {
    Bounds b;
    if (!Measure(b)) return;
    if (auto canvasToView = b.viewToCanvas.Inverse()) ScrollBy(canvasToView->ApplyVector(canvasDelta));
}

// Callers have already had Measure succeed, so content is not null here.
void ScrollRect::MoveContent(Vector2 viewportDelta) {
    if (!horizontal) viewportDelta.x = 0;
    if (!vertical) viewportDelta.y = 0;
    // A push against an edge ends here, so listeners hear only of real moves.
    if (viewportDelta == Vector2{0, 0}) return;
    Bounds b;
    GameObject* parent = content->gameObject().parentObject();
    auto parentPlace = parent ? UiLayout::Of(*parent) : std::nullopt;
    if (!parentPlace || !Measure(b)) return;
    auto canvasToParent = parentPlace->toCanvas.Inverse();
    if (!canvasToParent) return;
    // The anchored position counts in the space of the content's parent, which need not be the
    // viewport, so the shift goes through canvas points. Under a parent scaled by 2 against the
    // viewport, 10 units become 5.
    Vector2 d = canvasToParent->ApplyVector(b.viewToCanvas.ApplyVector(viewportDelta));
    content->SetAnchoredPosition(content->anchoredPosition() + d);
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace redline
