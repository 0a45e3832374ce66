/*
 * Moves an element through its transform and answers questions about its rectangle from the
 * placement that UiLayout works out anew for each query. Nothing is cached, so a changed anchor,
 * pivot or size shows in the next call.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/ui_layout.h"

namespace redline {

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3 p = transform().localPosition();
    // z is carried over, so moving the element in the plane keeps its depth.
    transform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Rect RectTransform::rect() const {
    if (auto p = UiLayout::Of(gameObject())) return p->rect;
    // Without a canvas there is no parent rectangle to resolve the anchors against, so sizeDelta
    // alone is the size: 100 by 40 with pivot (0.5, 0) spans x -50 to 50 and y 0 to 40.
    return Rect(-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y);
}

std::array<Vector2, 4> RectTransform::canvasCorners() const {
    UiPlacement p = UiLayout::Of(gameObject()).value_or(UiPlacement{{}, rect()});
    const Rect& r = p.rect;
    return {p.toCanvas.Apply({r.xMin(), r.yMin()}), p.toCanvas.Apply({r.xMin(), r.yMax()}),
            p.toCanvas.Apply({r.xMax(), r.yMax()}), p.toCanvas.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::canvasRect() const {
    auto corners = canvasCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

Canvas* RectTransform::canvas() const {
    return UiLayout::RootCanvasOf(gameObject());
}

}  // namespace redline
