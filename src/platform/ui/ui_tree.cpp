#include "platform/ui/ui_tree.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace redline {
namespace {
UiNode WithGroups(UiNode node) {
    for (const CanvasGroup* g : node.object->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        node.alpha *= g->alpha();
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        node.interactable = node.interactable && g->interactable;
    }
    return node;
}

void Descend(const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
    const auto& children = parent.object->childObjects();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (!child.activeInHierarchy()) continue;
        UiNode node = parent;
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
