#pragma once
// The root of an interface: a surface of design units (the reference resolution, 1280 x 720 by
// default) scaled to cover the screen. Its children place themselves with RectTransform against
// the canvas rectangle, whose origin is at its centre; canvas points run from (0, 0) at the
// bottom-left to size() at the top-right, y up.
//
// A canvas inside another canvas is drawn as part of the outer one; only root canvases sort.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class Canvas final : public Component {
  public:
    Vector2 referenceResolution{1280, 720};  // design units
    // 0 scales with the screen's width, 1 with its height, values between blend the two.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // a higher order draws later, on top

    // Screen pixels per design unit.
    [[nodiscard]] float scaleFactor() const;
    // The canvas in design units: the screen divided by the scale factor.
    [[nodiscard]] Vector2 size() const;
    // Screen pixels (top-left origin, y down) to canvas points (bottom-left origin, y up) and back.
    [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screenPixel) const;
    [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // Active root canvases in the order they are drawn: by sorting order; of two with the same
    // order, the one enabled later lies on top (canvases built with a scene enable in scene order).
    [[nodiscard]] static std::vector<Canvas*> AllInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace redline
