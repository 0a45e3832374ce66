#pragma once
// Small helpers the generated models share: objects that show a mesh, and beams between points.

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"

namespace redline::ModelParts {

// A child object of `parent` showing `mesh` with `material`, at a local position.
GameObject& AddShape(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh, Material material,
                     Vector3 localPosition = Vector3::zero());
// A box of `thickness` from a to b, in the builder's placement space.
void AddBeam(MeshBuilder& b, Vector3 from, Vector3 to, float thickness);
// A lit, plain material of this colour.
[[nodiscard]] Material Plain(Color color = Color::white(), float specular = 0.2f);
[[nodiscard]] Material Glowing(Color color, Color emission);

}  // namespace redline::ModelParts
