#pragma once
// A 4x4 matrix in column-major order (as GL takes it) for poses, views and projections. The scene
// is left-handed with the camera looking along +z, so view space keeps +z forward and the
// projection maps z in [near, far] to [-1, 1].

#include <array>

#include "platform/engine/math.h"
#include "platform/render/vector4.h"

namespace redline {

struct Matrix4x4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    [[nodiscard]] static Matrix4x4 Identity();
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Vertical field of view in degrees; aspect = width / height.
    [[nodiscard]] static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane,
                                               float farPlane);
    [[nodiscard]] static Matrix4x4 Orthographic(float left, float right, float bottom, float top);
    // World to view for a camera at this pose (the inverse of its rigid pose).
    [[nodiscard]] static Matrix4x4 View(Vector3 position, Quaternion rotation);

    [[nodiscard]] float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    [[nodiscard]] Matrix4x4 operator*(const Matrix4x4& o) const;
    [[nodiscard]] Vector4 operator*(Vector4 v) const;
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;
};

}  // namespace redline
