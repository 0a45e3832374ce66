#pragma once
// A scroll view: its content rectangle slides inside a viewport, kept so that the viewport never
// shows past the content's edges. The wheel and pointer drags reach it through UIEventSystem. Put a
// RectMask on the viewport to hide (and keep from taps) what is scrolled out of it.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace redline {

class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 30;  // design units per wheel notch
    UIEvent<Vector2> onValueChanged;

    // Per axis 0..1: 0 shows the content's left (bottom) edge, 1 its right (top) edge. 0 on an
    // axis where the content fits inside the viewport.
    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by a distance in the viewport's design units (along the allowed axes).
    void ScrollBy(Vector2 delta);
    // The same for a distance in canvas points, as a pointer drag gives it.
    void DragBy(Vector2 canvasDelta);

  private:
    struct Bounds;
    [[nodiscard]] bool Measure(Bounds& out) const;
    void MoveContent(Vector2 viewportDelta);
};

}  // namespace redline
