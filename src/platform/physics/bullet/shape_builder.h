#pragma once
// Bullet shapes built from collider descriptions (private to the physics layer).

#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/collider.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace redline::detail {

// A shape centred on its own origin (the collider's centre is part of its pose), with the data it
// points into.
class BuiltShape {
  public:
    // nullptr for colliders without a shape (wheels) and for unusable input (with an error line).
    // `tiled`: a long box is cut into short tiles for contacts (Bullet's convex tests lose their
    // precision on boxes hundreds of metres long, such as a track slab); each tile becomes its own
    // collision object, and ray casts still see the one box.
    [[nodiscard]] static std::unique_ptr<BuiltShape> Build(const Collider& collider, const ShapeDesc& desc,
                                                           Vector3 scale, bool tiled);
    ~BuiltShape();
    BuiltShape(const BuiltShape&) = delete;
    BuiltShape& operator=(const BuiltShape&) = delete;

    // The shape of each collision object: the tile of a tiled box.
    [[nodiscard]] btCollisionShape* shape() const { return shape_.get(); }
    // Where the collision objects sit in the collider's frame: one at the origin unless tiled.
    [[nodiscard]] const std::vector<Vector3>& placements() const { return placements_; }
    // What ray casts test, at the collider's pose: the whole box of a tiled one, else the shape.
    [[nodiscard]] const btCollisionShape& raySurface() const { return whole_ ? *whole_ : *shape_; }
    [[nodiscard]] bool isMesh() const { return mesh_ != nullptr; }

  private:
    BuiltShape() = default;
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::vector<Vector3> placements_{Vector3::zero()};
    std::unique_ptr<btCollisionShape> whole_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace redline::detail
