/*
 * Builds a 2D map from a 3D rotation and scale, and inverts one unless its determinant is nearly
 * zero.
 */
#include "platform/ui/affine2d.h"

#include <cmath>

namespace redline {

Affine2D Affine2D::FromRotationScale(Quaternion rotation, Vector3 scale) {
    // Each rotated axis becomes a column, its z dropped.
    Vector3 x = rotation * Vector3(scale.x, 0, 0);
    Vector3 y = rotation * Vector3(0, scale.y, 0);
    return {x.x, x.y, y.x, y.y, 0, 0};
}

std::optional<Affine2D> Affine2D::Inverse() const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace redline
