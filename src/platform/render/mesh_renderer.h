#pragma once
// Draws the mesh of the MeshFilter on the same object with a material.

#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace redline {

class MeshRenderer : public Component {
  public:
    Material material;

    MeshRenderer() = default;
    explicit MeshRenderer(Material m) : material(m) {}
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace redline
