#pragma once
// Geometry shared by pointer between mesh filters: vertices with optional normals, tangents,
// texture coordinates and colours, and a triangle list. Game code may rewrite it every frame (the
// skid marks); every change bumps `version` so a renderer knows to upload it again.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/vector4.h"

namespace redline {

struct Bounds {
    Vector3 min = Vector3::zero();
    Vector3 max = Vector3::zero();
    [[nodiscard]] Vector3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 size() const { return max - min; }
};

class Mesh {
  public:
    std::string name;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<Vector3>& normals() const { return normals_; }
    [[nodiscard]] const std::vector<Vector4>& tangents() const { return tangents_; }
    [[nodiscard]] const std::vector<Vector2>& uv() const { return uv_; }
    [[nodiscard]] const std::vector<Color>& colors() const { return colors_; }
    [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetTangents(std::vector<Vector4> t);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<int> t);
    // Empties every array.
    void Clear();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();

    [[nodiscard]] Bounds bounds() const { return bounds_; }
    [[nodiscard]] std::uint64_t version() const { return version_; }
    [[nodiscard]] std::size_t triangleCount() const { return triangles_.size() / 3; }
    // Drawable: whole triangles whose indices name existing vertices, and every optional array
    // either empty or one entry per vertex. `problem` says what is wrong otherwise.
    [[nodiscard]] bool IsValid(std::string* problem = nullptr) const;

  private:
    void Touch() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace redline
