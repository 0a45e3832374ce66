#pragma once
// The rectangle of an interface element, placed against its parent's rectangle (the canvas for
// top-level elements). The anchors are fractions of the parent rectangle; the pivot is the fraction
// of the element's own rectangle that the anchored position places, and the point it scales and
// turns about.
//
// The anchored position is the object's transform local position (x and y): tweens and code that
// move an interface object locally move its anchored position, and its transform's scale and
// rotation scale and turn its rectangle about the pivot.

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace redline {

class Canvas;

class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond the anchors' span, in design units: the plain size when both anchors coincide.
    Vector2 sizeDelta{100, 100};

    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Anchors spanning the whole parent, no margins: the element covers its parent.
    void Stretch();

    // The element's rectangle in its own space, whose origin is the pivot (design units).
    [[nodiscard]] Rect rect() const;
    // Corners on the canvas in canvas points: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vector2, 4> canvasCorners() const;
    // The canvas-aligned box around the corners.
    [[nodiscard]] Rect canvasRect() const;
    // The root canvas the element is drawn on; null when it is on none.
    [[nodiscard]] Canvas* canvas() const;
};

}  // namespace redline
