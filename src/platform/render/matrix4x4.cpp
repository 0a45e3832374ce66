/*
 * Builds and applies transforms to column vectors, so in a product the right-hand matrix acts
 * first. Builders start from a zeroed or identity matrix and fill in only the entries that differ.
 */
#include "platform/render/matrix4x4.h"

#include <cmath>

namespace redline {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 r;
    r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // The columns are the rotated axes, each stretched by its scale.
    Vector3 x = q * Vector3(s.x, 0, 0), y = q * Vector3(0, s.y, 0), z = q * Vector3(0, 0, s.z);
    Matrix4x4 r;
    r(0, 0) = x.x, r(1, 0) = x.y, r(2, 0) = x.z;
    r(0, 1) = y.x, r(1, 1) = y.y, r(2, 1) = y.z;
    r(0, 2) = z.x, r(1, 2) = z.y, r(2, 2) = z.z;
    r(0, 3) = p.x, r(1, 3) = p.y, r(2, 3) = p.z;
    r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = t / aspect;
    r(1, 1) = t;
    r(2, 2) = (f + n) / (f - n);
    r(2, 3) = -2.0f * f * n / (f - n);
    // Copies view z into w, which MultiplyPoint then divides by. With n = 1 and f = 3, z = 1 gives
    // (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
    r(3, 2) = 1;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rgt, float b, float t) {
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (rgt - l);
    r(1, 1) = 2.0f / (t - b);
    r(2, 2) = -1;
    r(0, 3) = -(rgt + l) / (rgt - l);
    r(1, 3) = -(t + b) / (t - b);
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 p, Quaternion q) {
    Quaternion inv = q.inverse();
    // Undoing the pose is inv * (v - p), so the translation is -p turned by the inverse rotation.
    Vector3 t = inv * (-p);
    return TRS(t, inv, Vector3::one());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    auto row = [&](int i) {
        return (*this)(i, 0) * v.x + (*this)(i, 1) * v.y + (*this)(i, 2) * v.z + (*this)(i, 3) * v.w;
    };
    return {row(0), row(1), row(2), row(3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // With w = 0 the translation column drops out, as directions need.
    Vector4 r = *this * Vector4(v.x, v.y, v.z, 0);
    return {r.x, r.y, r.z};
}

}  // namespace redline
