/*
 * Stores geometry array by array, bumping the version on each replacement. Setters do not compare
 * lengths, so arrays may disagree while a mesh is being rewritten; IsValid judges the finished
 * set. Bounds follow the vertices alone and are refreshed only by SetVertices and Clear.
 */
#include "platform/render/mesh.h"

#include <algorithm>

namespace redline {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    bounds_ = {};
    if (!vertices_.empty()) {
        // Starting from the first vertex keeps the origin out of the box unless the mesh reaches
        // it. An empty mesh keeps zero bounds.
        bounds_.min = bounds_.max = vertices_.front();
        for (const Vector3& p : vertices_)
            for (int i = 0; i < 3; ++i) {
                bounds_.min[i] = std::min(bounds_.min[i], p[i]);
                bounds_.max[i] = std::max(bounds_.max[i], p[i]);
            }
    }
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> t) {
    tangents_ = std::move(t);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    // Indices are used unchecked below, so an invalid mesh skips the sums. The check covers the
    // current normals too: their array must be empty or match the vertices.
    if (IsValid())
        for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
            // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outwards.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product's length is twice the triangle's area, so larger faces pull a
            // shared vertex's normal harder.
            n[a] += face, n[b] += face, n[c] += face;
        }
    for (Vector3& v : n) v = v.normalized();
    SetNormals(std::move(n));
}

bool Mesh::IsValid(std::string* problem) const {
    // The first failure ends the check; on success `problem` is left untouched.
    auto fail = [&](const char* what) {
        if (problem) *problem = what;
        return false;
    };
    std::size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0) return fail("triangle list is not a multiple of 3");
    // Negative indices are rejected before the cast, which would turn them into huge values.
    for (int t : triangles_)
        if (t < 0 || static_cast<std::size_t>(t) >= n) return fail("triangle index out of range");
    if (!normals_.empty() && normals_.size() != n) return fail("normals do not match the vertices");
    if (!tangents_.empty() && tangents_.size() != n) return fail("tangents do not match the vertices");
    if (!uv_.empty() && uv_.size() != n) return fail("uv do not match the vertices");
    if (!colors_.empty() && colors_.size() != n) return fail("colours do not match the vertices");
    return true;
}

}  // namespace redline
