/*
 * Creates child objects under a given parent and gives each a rect transform, pinned to one anchor
 * point or stretched, returning a reference so the caller can add further components.
 */
#include "platform/ui/ui_node.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace redline {

GameObject& CreateUiNode(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                         Vector2 pivot) {
    GameObject& o = GameObject::Create(std::move(name), &parent);
    auto& rect = o.AddComponent<RectTransform>();
    // With both anchors on one point the parent's size contributes nothing, so `sizeDelta` is the
    // node's full size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return o;
}

GameObject& CreateUiCover(Transform& parent, std::string name) {
    GameObject& o = GameObject::Create(std::move(name), &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

}  // namespace redline
