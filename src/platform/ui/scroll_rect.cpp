#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/ui_layout.h"

namespace redline {

// Both rectangles in the viewport's own space.
struct ScrollRect::Bounds {
    Rect view;
    Rect content;
    Affine2D viewToCanvas;
};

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
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float range = contentSize - viewSize;
        return range > 0 ? Mathf::Clamp01((viewMin - contentMin) / range) : 0.0f;
    };
    return {axis(b.view.xMin(), b.view.width, b.content.xMin(), b.content.width),
            axis(b.view.yMin(), b.view.height, b.content.yMin(), b.content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!Measure(b)) return;
    auto shift = [](float viewMin, float viewSize, float contentMin, float contentSize, float n) {
        float range = std::max(0.0f, contentSize - viewSize);
        return (viewMin - Mathf::Clamp01(n) * range) - contentMin;
    };
    MoveContent({shift(b.view.xMin(), b.view.width, b.content.xMin(), b.content.width, position.x),
                 shift(b.view.yMin(), b.view.height, b.content.yMin(), b.content.height, position.y)});
}

void ScrollRect::ScrollBy(Vector2 delta) {
    Bounds b;
    if (!Measure(b)) return;
    // The content's lower-left corner may travel between viewMin - range and viewMin.
    auto limit = [](float viewMin, float viewSize, float contentMin, float contentSize, float d) {
        float range = std::max(0.0f, contentSize - viewSize);
        return std::clamp(contentMin + d, viewMin - range, viewMin) - contentMin;
    };
    MoveContent({limit(b.view.xMin(), b.view.width, b.content.xMin(), b.content.width, delta.x),
                 limit(b.view.yMin(), b.view.height, b.content.yMin(), b.content.height, delta.y)});
}

void ScrollRect::DragBy(Vector2 canvasDelta) {
    Bounds b;
    if (!Measure(b)) return;
    if (auto canvasToView = b.viewToCanvas.Inverse()) ScrollBy(canvasToView->ApplyVector(canvasDelta));
}

void ScrollRect::MoveContent(Vector2 viewportDelta) {
    if (!horizontal) viewportDelta.x = 0;
    if (!vertical) viewportDelta.y = 0;
    if (viewportDelta == Vector2{0, 0}) return;
    Bounds b;
    GameObject* parent = content->gameObject().parentObject();
    auto parentPlace = parent ? UiLayout::Of(*parent) : std::nullopt;
    if (!parentPlace || !Measure(b)) return;
    auto canvasToParent = parentPlace->toCanvas.Inverse();
    if (!canvasToParent) return;
    Vector2 d = canvasToParent->ApplyVector(b.viewToCanvas.ApplyVector(viewportDelta));
    content->SetAnchoredPosition(content->anchoredPosition() + d);
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace redline
