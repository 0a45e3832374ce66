#pragma once
// A capsule along one of the object's axes.

#include "platform/physics/collider.h"

namespace redline {

class CapsuleCollider final : public Collider {
  public:
    Vector3 center = Vector3::zero();  // m
    float radius = 0.5f;               // m
    float height = 2.0f;               // m, end to end including both caps
    int direction = 1;                 // axis: 0 x, 1 y, 2 z
    [[nodiscard]] detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Capsule, center, {radius, height, 0}, direction, 0};
    }
};

}  // namespace redline
