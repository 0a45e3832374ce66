#pragma once
// A walk over what the interface shows, in the order it is drawn: root canvases by sorting order,
// and inside a canvas each object before its children and earlier siblings before later ones.
// What a later visit draws lies on top, so the renderer draws in this order and pointer hits take
// the last element they touch.

#include <functional>

#include "platform/ui/ui_layout.h"

namespace redline {

class Canvas;
class GameObject;

// One active object under a canvas, with what its parents hand down.
struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    UiPlacement placement;
    float alpha = 1;             // product of the canvas groups on it and above it
    bool blocksRaycasts = true;  // no canvas group on it or above it turns hits off
    bool interactable = true;    // no canvas group on it or above it turns interaction off
    int depth = 0;               // 0 for the canvas object itself
    // Set under a RectMask: only the part inside `clip` (canvas points) is drawn and hit.
    bool clipped = false;
    Rect clip;
};

class UiTree {
  public:
    // Every active root canvas of the loaded scenes, bottom to top.
    static void Visit(const std::function<void(const UiNode&)>& visit);
    // One canvas: the canvas object first, then its active subtree.
    static void Visit(const Canvas& canvas, const std::function<void(const UiNode&)>& visit);
};

}  // namespace redline
