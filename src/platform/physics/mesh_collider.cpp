/*
 * Replaces the geometry and raises revision_, so that the next ShapeDesc compares unequal.
 */
#include "platform/physics/mesh_collider.h"

namespace redline {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ++revision_;
}

}  // namespace redline
