/*
 * Walks a canvas depth first, calling the visitor on each active object before going down to its
 * children. Each step builds a UiNode by value: it copies what the parent hands down, places the
 * object relative to the parent, then applies the object's own canvas group. Because state travels
 * only in these copies, nothing one sibling sets reaches the next.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_lookup.h"

namespace redline {
namespace {
UiNode WithGroups(UiNode node) {
    // A disabled group leaves the inherited values alone. An enabled one multiplies alpha, so 0.5
    // under 0.5 gives 0.25, and can turn the two flags off but not back on.
    if (const auto* g = ui_lookup::Exact<CanvasGroup>(*node.object); g && g->enabled()) {
        node.alpha *= g->alpha();
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        node.interactable = node.interactable && g->interactable;
    }
    return node;
}

// Axis-aligned box around the placed rectangle. All four corners are transformed because under
// rotation any of them can be the extreme one: a 2 by 2 square turned 45 degrees gives a box about
// 2.83 wide.
Rect Bounds(const UiPlacement& p) {
    const Rect& r = p.rect;
    Vector2 corners[] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vector2 lo = p.toCanvas.Apply(corners[0]), hi = lo;
    for (Vector2 c : corners) {
        Vector2 q = p.toCanvas.Apply(c);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a negative extent, held at zero: 0..10 against 20..30
    // yields x0 = 20, x1 = 10 and width 0, an empty clip.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// What the parent hands its children: its clip, narrowed by its own mask.
UiNode ForChildren(const UiNode& parent) {
    UiNode inherited = parent;
    const auto* mask = ui_lookup::Exact<RectMask>(*parent.object);
    if (mask && mask->enabled()) {
        Rect own = Bounds(parent.placement);
        // `clip` carries no area until `clipped` is set, so the outermost mask uses its own bounds
        // instead of intersecting.
        inherited.clip = parent.clipped ? Intersect(parent.clip, own) : own;
        inherited.clipped = true;
    }
    return inherited;
}

void Descend(const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
    const auto& children = parent.object->childObjects();
    if (children.empty()) return;
    UiNode inherited = ForChildren(parent);
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        // Skipping here drops the child's whole subtree as well.
        if (!child.activeInHierarchy()) continue;
        UiNode node = inherited;
        node.object = &child;
        node.placement = UiLayout::OfChild(parent.placement, child);
        node.depth = parent.depth + 1;
        node = WithGroups(node);
        visit(node);
        Descend(node, visit);
    }
}
}  // namespace

void UiTree::Visit(const Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    UiNode root;
    root.object = &canvas.gameObject();
    root.canvas = &canvas;
    root.placement = UiLayout::OfCanvas(canvas);
    root = WithGroups(root);
    visit(root);
    Descend(root, visit);
}

void UiTree::Visit(const std::function<void(const UiNode&)>& visit) {
    for (const Canvas* c : Canvas::AllInDrawOrder()) Visit(*c, visit);
}

}  // namespace redline
