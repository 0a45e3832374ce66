#pragma once
// Triangle geometry for static ground and track pieces. On a Rigidbody it is ignored, with an error
// line (moving triangle soups are not supported).

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace redline {

class MeshCollider final : public Collider {
  public:
    // Three indices into `vertices` per triangle; positions in m, in the object's frame.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
    [[nodiscard]] detail::ShapeDesc shapeDesc() const override {
        return {detail::ShapeDesc::Kind::Mesh, Vector3::zero(), Vector3::one(), 1, revision_};
    }

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::uint64_t revision_ = 0;
};

}  // namespace redline
