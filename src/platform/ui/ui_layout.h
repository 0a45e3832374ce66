#pragma once
// The geometry of interface elements. An element's placement maps its own space (origin at its
// pivot) to canvas points; a child's placement follows from its parent's, so a walk down a canvas
// places every element once.

#include <optional>

#include "platform/ui/affine2d.h"
#include "platform/ui/rect.h"

namespace redline {

class Canvas;
class GameObject;

struct UiPlacement {
    Affine2D toCanvas;  // own space to canvas points
    Rect rect;          // own rectangle in own space
};

namespace UiLayout {
// The canvas itself: its rectangle centred on its own origin.
[[nodiscard]] UiPlacement OfCanvas(const Canvas& canvas);
// A child inside a placed parent. An object without a RectTransform counts as a point at its local
// position.
[[nodiscard]] UiPlacement OfChild(const UiPlacement& parent, const GameObject& child);
// Any object, through its parents up to its root canvas; empty when no canvas is above it.
[[nodiscard]] std::optional<UiPlacement> Of(const GameObject& object);
// The root canvas above an object (or on it); null when there is none.
[[nodiscard]] Canvas* RootCanvasOf(const GameObject& object);
}  // namespace UiLayout

}  // namespace redline
