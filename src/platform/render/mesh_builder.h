#pragma once
// Builds one mesh out of many coloured parts (boxes, cylinders, spheres, cones, tori, quads) so
// that a bike or a grandstand is one draw, not fifty. Parts are placed by the current placement
// (SetPlacement) and take the current colour as their vertex colour. Every triangle is wound
// clockwise as seen from the side its normal points to, the scene's front-face convention.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace redline {

class MeshBuilder {
  public:
    // Placement of the parts added from now on: scaled, then rotated, then moved.
    void SetPlacement(Vector3 position, Quaternion rotation = Quaternion::identity(),
                      Vector3 scale = Vector3::one());
    void SetColor(Color color) { color_ = color; }

    void AddBox(Vector3 center, Vector3 size);
    // Axis along local y; both ends capped.
    void AddCylinder(Vector3 center, float radius, float height, int segments = 16);
    void AddSphere(Vector3 center, float radius, int rings = 8, int segments = 12);
    // Base centred at `base`, apex `height` above it along local y.
    void AddCone(Vector3 base, float radius, float height, int segments = 16);
    // Ring about local x (a tyre); `majorRadius` to the tube's centre, `minorRadius` the tube.
    void AddTorus(Vector3 center, float majorRadius, float minorRadius, int segments = 20, int sides = 8);
    // Flat rectangle in local xz facing +y.
    void AddPlane(Vector3 center, float width, float depth);
    // Four corners in order around the quad, facing `normal`.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal);

    // Raw access, in placement space. AddTriangle flips the winding if it disagrees with `outward`.
    int AddVertex(Vector3 position, Vector3 normal, Vector2 uv = {});
    void AddTriangle(int a, int b, int c, Vector3 outward);

    [[nodiscard]] std::size_t vertexCount() const { return vertices_.size(); }
    [[nodiscard]] std::shared_ptr<Mesh> Build(std::string name) const;

  private:
    Vector3 position_ = Vector3::zero();
    Quaternion rotation_ = Quaternion::identity();
    Vector3 scale_ = Vector3::one();
    Color color_ = Color::white();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
};

}  // namespace redline
