#pragma once
// Ready-made meshes for scene builders. Each call makes a new mesh; share it between objects by
// giving the same pointer to several mesh filters.

#include <memory>

#include "platform/render/mesh.h"

namespace redline::PrimitiveMesh {

[[nodiscard]] std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
// Axis along y.
[[nodiscard]] std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 20);
[[nodiscard]] std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 10, int segments = 16);
// In xz, facing +y.
[[nodiscard]] std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10);
// Base at the origin, apex up.
[[nodiscard]] std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 20);
// A tyre turning about x.
[[nodiscard]] std::shared_ptr<Mesh> Torus(float majorRadius = 0.3f, float minorRadius = 0.08f);
// A bike wheel turning about x: tyre, rim, hub and spokes.
[[nodiscard]] std::shared_ptr<Mesh> Wheel(float radius = 0.32f, float width = 0.12f,
                                          Color tyre = {0.08f, 0.08f, 0.09f},
                                          Color rim = {0.75f, 0.75f, 0.78f});

}  // namespace redline::PrimitiveMesh
