/*
 * Turns a collider description and its scale into a Bullet shape, held together with the data that
 * shape points into. Build picks a branch by the kind of the description, fills one BuiltShape and
 * returns it, or nullptr when there is no shape to give. Boxes, spheres and capsules use absolute
 * sizes raised to a small minimum, so a zero or negative scale still gives a solid. A long box
 * that is to be tiled ends up with two shapes: one tile shared by all its placements, and the
 * whole box for ray casts.
 */
#include "platform/physics/bullet/shape_builder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/mesh_collider.h"

namespace redline::detail {
namespace {

constexpr float kMinExtent = 1e-3f;  // m: shapes thinner than this are thickened to it
constexpr float kMargin = 0.04f;     // m: Bullet's default collision margin
constexpr float kTileHalf = 8.0f;    // m: half edge above which a static box is tiled
constexpr int kMaxTiles = 4096;

std::unique_ptr<btBoxShape> Box(const btVector3& half) {
    auto box = std::make_unique<btBoxShape>(half);
    // The margin lies inside the box; a thin box needs a thinner one.
    box->setMargin(std::min(kMargin, 0.5f * half[half.minAxis()]));
    return box;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet's capsule height runs between the centres of the two caps, so both radii come off the
// full height: radius 0.5 and height 2 leave a cylinder of 1. A height below the diameter gives 0,
// which is a sphere.
std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction) {
    float cylinder = std::max(height - 2 * radius, 0.0f);
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace

BuiltShape::~BuiltShape() {
    shape_.reset();  // the mesh shape points into mesh_, which points into the arrays
    mesh_.reset();
}

std::unique_ptr<BuiltShape> BuiltShape::Build(const Collider& collider, const ShapeDesc& d, Vector3 scale,
                                              bool tiled) {
    using Kind = ShapeDesc::Kind;
    std::unique_ptr<BuiltShape> out(new BuiltShape());
    Vector3 s = Abs(scale);
    switch (d.kind) {
        case Kind::None:
            return nullptr;
        case Kind::Box: {
            Vector3 e = Vector3::Scale(Abs(d.size), s) * 0.5f;
            btVector3 half(std::max(e.x, kMinExtent), std::max(e.y, kMinExtent), std::max(e.z, kMinExtent));
            if (!tiled || half[half.maxAxis()] <= kTileHalf) {
                out->shape_ = Box(half);
                break;
            }
            // Tiles start with a half edge of at most 8 m, and the limit doubles until the count
            // fits. Half extents of 1000 x 0.5 x 1000 first give 125 x 1 x 125 = 15625 tiles, too
            // many; at 16 m they give 63 x 1 x 63 = 3969, which passes.
            float tileHalf = kTileHalf;
            int n[3];
            for (;;) {
                for (int i = 0; i < 3; ++i) n[i] = static_cast<int>(std::ceil(half[i] / tileHalf));
                if (n[0] * n[1] * n[2] <= kMaxTiles) break;
                tileHalf *= 2;
            }
            btVector3 part(half.x() / n[0], half.y() / n[1], half.z() / n[2]);
            // The list starts with one placement at the origin for untiled shapes; left in, it
            // would add an extra tile in the middle.
            out->placements_.clear();
            for (int i = 0; i < n[0]; ++i)
                for (int j = 0; j < n[1]; ++j)
                    for (int k = 0; k < n[2]; ++k) {
                        // Centres lie at odd multiples of the tile's half extent from the low
                        // corner: a half extent of 10 cut in two has part 5 and centres at -5 and
                        // 5.
                        btVector3 at = -half + part * btVector3(2.0f * i + 1, 2.0f * j + 1, 2.0f * k + 1);
                        out->placements_.push_back({at.x(), at.y(), at.z()});
                    }
            out->whole_ = Box(half);
            out->shape_ = Box(part);
            break;
        }
        case Kind::Sphere: {
            // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 under scale
            // (1, 2, 3) becomes 1.5.
            float r = std::fabs(d.size.x) * std::max({s.x, s.y, s.z});
            out->shape_ = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
            break;
        }
        case Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule, the height
            // the scale along it. For axis 1 the remainders pick axes 2 and 0.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::fabs(d.size.x) * across, kMinExtent);
            float height = std::max(std::fabs(d.size.y) * s[axis], 2 * r);
            out->shape_ = Capsule(r, height, axis);
            break;
        }
        case Kind::Mesh: {
            const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
            if (!mesh) return nullptr;
            const auto& vertices = mesh->vertices();
            const auto& triangles = mesh->triangles();
            // Bullet reads the vertices through these indices without a range check, so a bad
            // index must be caught before the mesh is built.
            bool valid = !triangles.empty() && triangles.size() % 3 == 0 &&
                         std::all_of(triangles.begin(), triangles.end(), [&](int i) {
                             return i >= 0 && static_cast<std::size_t>(i) < vertices.size();
                         });
            if (!valid) {
                Log::Error("MeshCollider on \"" + collider.gameObject().name +
                           "\": needs three vertex indices per triangle, each within the " +
                           std::to_string(vertices.size()) + " vertices; it has no shape");
                return nullptr;
            }
            for (Vector3 v : vertices) {
                // The signed scale is used here, unlike for the other kinds, so a negative scale
                // mirrors the mesh.
                Vector3 p = Vector3::Scale(v, scale);
                out->vertices_.insert(out->vertices_.end(), {p.x, p.y, p.z});
            }
            out->indices_ = triangles;
            // Bullet keeps these pointers and doesn't copy the arrays. Both vectors must be
            // complete by now and must not change size while the shape lives.
            out->mesh_ = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(out->indices_.size() / 3), out->indices_.data(), 3 * sizeof(int),
                static_cast<int>(vertices.size()), out->vertices_.data(), 3 * sizeof(float));
            out->shape_ = std::make_unique<btBvhTriangleMeshShape>(out->mesh_.get(), true);
            break;
        }
    }
    return out;
}

}  // namespace redline::detail
