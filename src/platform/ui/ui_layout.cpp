/*
 * Places elements from the top down: OfCanvas starts at the root, OfChild adds one level, and Of
 * strings them together for a single object. Nothing is stored, so Of walks the whole parent chain
 * on each call, while a caller already descending the tree can use OfChild once per element.
 */
#include "platform/ui/ui_layout.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_lookup.h"

namespace redline::UiLayout {
namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

UiPlacement OfCanvas(const Canvas& canvas) {
    Vector2 size = canvas.size();
    // A 1280 by 720 canvas spans -640 to 640 and -360 to 360 and is shifted by (640, 360), so
    // canvas points start at its lower-left corner.
    return {Affine2D::Translation(size * 0.5f), Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y)};
}

UiPlacement OfChild(const UiPlacement& parent, const GameObject& child) {
    const Transform& t = child.transform();
    Vector3 local = t.localPosition();
    Vector2 pivotAt{local.x, local.y};
    Rect own;
    if (const auto* rt = ui_lookup::Exact<RectTransform>(child)) {
        Vector2 parentMin = parent.rect.min(), parentSize = parent.rect.size();
        Vector2 anchorMinAt = parentMin + Mul(parentSize, rt->anchorMin);
        Vector2 anchorMaxAt = parentMin + Mul(parentSize, rt->anchorMax);
        pivotAt = Lerp(anchorMinAt, anchorMaxAt, rt->pivot) + pivotAt;
        // Along x, a parent from -100 to 100 with anchors 0 and 1, pivot 0.5, position 10 and
        // sizeDelta -20 puts the pivot at 10 and gives a width of 180.
        Vector2 size = Mul(parentSize, rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
        own = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y);
    }
    // Scale and rotation go into the mapping and not into the rectangle, so children inherit them.
    Affine2D local2d = Affine2D::FromRotationScale(t.localRotation(), t.localScale());
    local2d.tx = pivotAt.x;
    local2d.ty = pivotAt.y;
    return {parent.toCanvas * local2d, own};
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The climb goes on after a match, so with nested canvases the outermost wins.
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (auto* c = ui_lookup::Exact<Canvas>(*o)) root = c;
    return root;
}

std::optional<UiPlacement> Of(const GameObject& object) {
    Canvas* root = RootCanvasOf(object);
    if (!root) return std::nullopt;
    std::vector<const GameObject*> chain;
    // The root was found on this same chain, so the loop meets it before running out of parents.
    // For the canvas object itself the chain is empty.
    for (const GameObject* o = &object; o != &root->gameObject(); o = o->parentObject()) chain.push_back(o);
    UiPlacement p = OfCanvas(*root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = OfChild(p, **it);
    return p;
}

}  // namespace redline::UiLayout
