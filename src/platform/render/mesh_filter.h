#pragma once
// Holds the mesh an object shows. Meshes are shared by pointer: copies of a template show the
// same mesh, and a dynamic mesh rewritten by game code is seen by every filter holding it.

#include <memory>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"

namespace redline {

class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;

    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
    MeshFilter(const MeshFilter&) = default;
};

}  // namespace redline
