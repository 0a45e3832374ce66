#pragma once
// A box: centre and edge lengths in the object's frame.

#include "platform/physics/collider.h"

namespace redline {

class BoxCollider final : public Collider {
  public:
    Vector3 center = Vector3::zero();  // m, in the object's frame
    Vector3 size = Vector3::one();     // m, edge lengths
    [[nodiscard]] detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Box, center, size, 1, 0};
    }
};

}  // namespace redline
