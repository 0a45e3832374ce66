#pragma once
// A ball: centre and radius in the object's frame.

#include "platform/physics/collider.h"

namespace redline {

class SphereCollider final : public Collider {
  public:
    Vector3 center = Vector3::zero();  // m
    float radius = 0.5f;               // m
    [[nodiscard]] detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Sphere, center, {radius, 0, 0}, 1, 0};
    }
};

}  // namespace redline
