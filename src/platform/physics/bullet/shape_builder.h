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
    [[nodiscard]] static std::unique_ptr<BuiltShape> Build(const Collider& collider, const ShapeDesc& desc,
                                                           Vector3 scale);
    ~BuiltShape();
    BuiltShape(const BuiltShape&) = delete;
    BuiltShape& operator=(const BuiltShape&) = delete;

    [[nodiscard]] btCollisionShape* shape() const { return shape_.get(); }
    [[nodiscard]] bool isMesh() const { return mesh_ != nullptr; }

private:
    BuiltShape() = default;
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace redline::detail
