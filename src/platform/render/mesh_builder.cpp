/*
 * Appends parts to parallel vertex arrays and one index list, then copies them into a mesh. Each
 * shape works out local points and normals, AddVertex places them, and AddTriangle settles the
 * winding from an outward hint, so shapes need not order corners carefully. Placement and colour
 * are baked in as each vertex is added; later changes do not touch earlier parts.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>

namespace redline {

void MeshBuilder::SetPlacement(Vector3 position, Quaternion rotation, Vector3 scale) {
    position_ = position;
    // A unit rotation keeps lengths unchanged, so only `scale_` resizes parts.
    rotation_ = rotation.normalized();
    scale_ = scale;
}

int MeshBuilder::AddVertex(Vector3 p, Vector3 n, Vector2 uv) {
    vertices_.push_back(position_ + rotation_ * Vector3::Scale(p, scale_));
    // Normals divide by the scale to stay perpendicular to stretched surfaces: scale (2, 1, 1)
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing. A zero scale drops that component
    // instead of dividing by it.
    Vector3 inv{scale_.x != 0 ? n.x / scale_.x : 0, scale_.y != 0 ? n.y / scale_.y : 0,
                scale_.z != 0 ? n.z / scale_.z : 0};
    normals_.push_back((rotation_ * inv).normalized());
    uv_.push_back(uv);
    colors_.push_back(color_);
    // The index counts from the start of the whole mesh, not of the current part.
    return static_cast<int>(vertices_.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c, Vector3 outward) {
    // `outward` is in placement space; compare in mesh space.
    Vector3 out = rotation_ * outward;
    // The corners are already placed, so this is the real face direction. Only the sign against
    // `out` matters; its length does not.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (Vector3::Dot(face, out) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Each quad owns its four vertices, so neighbouring faces keep separate normals and a hard
    // edge. The split runs along the a-c diagonal.
    int i0 = AddVertex(a, normal, {0, 0}), i1 = AddVertex(b, normal, {1, 0});
    int i2 = AddVertex(c, normal, {1, 1}), i3 = AddVertex(d, normal, {0, 1});
    AddTriangle(i0, i1, i2, normal);
    AddTriangle(i0, i2, i3, normal);
}

void MeshBuilder::AddBox(Vector3 c, Vector3 s) {
    Vector3 h = s * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n = Vector3::zero();
            n[axis] = sign;
            Vector3 u = Vector3::zero(), v = Vector3::zero();
            // The other two axes span the face. For axis 0, u runs along y and v along z. Both
            // signs use the same corner order, and AddTriangle flips whichever side needs it.
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            Vector3 center = c + Vector3(n.x * h.x, n.y * h.y, n.z * h.z);
            AddQuad(center - u - v, center + u - v, center + u + v, center - u + v, n);
        }
}

void MeshBuilder::AddCylinder(Vector3 c, float r, float height, int segments) {
    segments = std::max(segments, 3);
    float hh = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        // Wall vertices carry radial normals, so the side shades round even with few segments.
        Vector3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        int b0 = AddVertex(c + n0 * r + Vector3(0, -hh, 0), n0),
            b1 = AddVertex(c + n1 * r + Vector3(0, -hh, 0), n1);
        int t0 = AddVertex(c + n0 * r + Vector3(0, hh, 0), n0),
            t1 = AddVertex(c + n1 * r + Vector3(0, hh, 0), n1);
        Vector3 mid = (n0 + n1).normalized();
        AddTriangle(b0, t0, b1, mid);
        AddTriangle(b1, t0, t1, mid);
        for (float side : {-1.0f, 1.0f}) {
            Vector3 up(0, side, 0);
            // Caps get their own vertices because their normals point along the axis. Each segment
            // adds 4 wall and 6 cap vertices, 160 for 16 segments.
            int cc = AddVertex(c + up * hh, up), e0 = AddVertex(c + n0 * r + up * hh, up),
                e1 = AddVertex(c + n1 * r + up * hh, up);
            AddTriangle(cc, e0, e1, up);
        }
    }
}

void MeshBuilder::AddSphere(Vector3 c, float r, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i <= rings; ++i) {
        float phi = Mathf::PI * i / rings;
        // The last column repeats the first one's position, so the texture coordinate can reach 1
        // at the seam. The default 8 by 12 sphere has 9 * 13 = 117 vertices.
        for (int j = 0; j <= segments; ++j) {
            float th = 2 * Mathf::PI * j / segments;
            Vector3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            AddVertex(c + n * r, n, {static_cast<float>(j) / segments, static_cast<float>(i) / rings});
        }
    }
    auto at = [&](int i, int j) { return first + i * (segments + 1) + j; };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int a = at(i, j), b = at(i + 1, j), d = at(i, j + 1), e = at(i + 1, j + 1);
            Vector3 out = (normals_[a] + normals_[b] + normals_[d] + normals_[e]);
            // Stored normals are already rotated and AddTriangle rotates its hint again, so the
            // rotation is undone first.
            Vector3 outLocal = rotation_.inverse() * out;
            // At the first ring a and d meet at the pole, and at the last b and e do; the triangle
            // that would collapse there is left out.
            if (i != 0) AddTriangle(a, b, d, outLocal);
            if (i != rings - 1) AddTriangle(d, b, e, outLocal);
        }
}

void MeshBuilder::AddCone(Vector3 base, float r, float height, int segments) {
    segments = std::max(segments, 3);
    // Tilts the side normal upwards. Radius 1 and height 2 give slope 0.5, and (1, 0.5) is
    // perpendicular to the edge (-1, 2). The floor on height avoids dividing by zero.
    float slope = r / std::max(height, 1e-4f);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        Vector3 n0 = (d0 + Vector3(0, slope, 0)).normalized(), n1 = (d1 + Vector3(0, slope, 0)).normalized();
        Vector3 mid = (n0 + n1).normalized();
        // The apex is repeated per segment, since one shared point could not hold a different
        // normal for each side.
        int e0 = AddVertex(base + d0 * r, n0), e1 = AddVertex(base + d1 * r, n1),
            apex = AddVertex(base + Vector3(0, height, 0), mid);
        AddTriangle(e0, apex, e1, mid);
        Vector3 down = Vector3::down();
        int cc = AddVertex(base, down), b0 = AddVertex(base + d0 * r, down),
            b1 = AddVertex(base + d1 * r, down);
        AddTriangle(cc, b0, b1, down);
    }
}

void MeshBuilder::AddTorus(Vector3 c, float R, float rr, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i <= segments; ++i) {
        float u = 2 * Mathf::PI * i / segments;
        // u goes round the ring in the yz plane and v round the tube, with v = 0 on the outer rim.
        Vector3 radial(0, std::cos(u), std::sin(u));
        for (int j = 0; j <= sides; ++j) {
            float v = 2 * Mathf::PI * j / sides;
            Vector3 n = radial * std::cos(v) + Vector3(std::sin(v), 0, 0);
            AddVertex(c + radial * R + n * rr, n);
        }
    }
    // Both loops above store a closing row, so i + 1 and j + 1 need no wrap-around.
    auto at = [&](int i, int j) { return first + i * (sides + 1) + j; };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            int a = at(i, j), b = at(i + 1, j), d = at(i, j + 1), e = at(i + 1, j + 1);
            Vector3 outLocal = rotation_.inverse() * (normals_[a] + normals_[b] + normals_[d] + normals_[e]);
            AddTriangle(a, b, d, outLocal);
            AddTriangle(d, b, e, outLocal);
        }
}

void MeshBuilder::AddPlane(Vector3 c, float w, float d) {
    Vector3 hx(w * 0.5f, 0, 0), hz(0, 0, d * 0.5f);
    AddQuad(c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz, Vector3::up());
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // The arrays are copied, so the builder can go on growing without changing meshes already
    // built.
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uv_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_);
    return mesh;
}

}  // namespace redline
