#pragma once
// A 2D affine map (linear part and offset). Interface geometry uses it to carry a point from an
// element's own rectangle to its canvas and back.

#include <optional>

#include "platform/engine/math.h"

namespace redline {

struct Affine2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // The x-y part of a 3D rotation and scale, seen straight on along z: an element turned about
    // the vertical axis looks narrower, as it does on screen.
    [[nodiscard]] static Affine2D FromRotationScale(Quaternion rotation, Vector3 scale);

    [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The linear part only: for directions and distances.
    [[nodiscard]] constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    [[nodiscard]] constexpr float determinant() const { return a * d - b * c; }
    // Empty when the map squashes the plane to a line or a point (a scale of 0).
    [[nodiscard]] std::optional<Affine2D> Inverse() const;

    // (this * o) applies o first.
    [[nodiscard]] constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

}  // namespace redline
