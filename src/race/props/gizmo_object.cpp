#include "race/props/gizmo_object.h"

#include "platform/engine/transform.h"

namespace redline {

GizmoObject::Shape GizmoObject::shape() const {
    const Transform& t = transform();
    Shape s;
    s.color = GColor;
    s.rayFrom = t.position();
    s.rayTo = t.position() + t.forward() * kRayLength;
    s.cubeCentre = t.position();
    s.cubeRotation = t.rotation();
    // The pose is scaled by GSize and the cube drawn in it has edge GSize.
    s.cubeSize = t.lossyScale() * (GSize * GSize);
    return s;
}

}  // namespace redline
