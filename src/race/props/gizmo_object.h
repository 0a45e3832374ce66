#pragma once
// An editor marker: a short ray along the object's forward axis and a cube in its pose. There is
// no editor view in the game, so nothing draws it at run time; `shape()` gives the lines a debug
// overlay would draw.
// Placed in no scene of the game.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class GizmoObject : public Component {
  public:
    static constexpr float kRayLength = 0.5f;  // m

    Color GColor = Color::white();
    float GSize = 1;

    struct Shape {
        Color color;
        Vector3 rayFrom, rayTo;  // m, world
        Vector3 cubeCentre;      // m, world
        Quaternion cubeRotation;
        Vector3 cubeSize;  // m: object scale × GSize on each edge of a GSize cube
    };

    GizmoObject() = default;
    GizmoObject(const GizmoObject&) = default;

    [[nodiscard]] Shape shape() const;
};

}  // namespace redline
