/*
 * Plain value types with inline arithmetic, plus the scalar helpers in Mathf that they build on.
 * Operations return new values, except the compound assignments and the writable index of Vector3.
 * Rotations are quaternions: multiply two to combine them, or multiply one by a vector to turn it.
 * The formulas for inverse and for turning a vector hold only for quaternions of unit length.
 */
#pragma once
// Small value types of the scene: vectors, rotations and colours. Coordinates are left-handed
// (x right, y up, z forward, the track runs along +z); angles at the interface are in degrees.

#include <algorithm>
#include <cmath>

namespace redline {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Needs lo <= hi; with the bounds swapped the result is hi whatever v is.
[[nodiscard]] inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
[[nodiscard]] inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// A t outside [0, 1] stops at an end: Lerp(10, 20, 1.5) is 20, where LerpUnclamped gives 25.
[[nodiscard]] inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// The inverse of Lerp: InverseLerp(10, 20, 15) is 0.5. It also works with a > b, since both
// differences change sign. Equal ends give 0 instead of a division by zero.
[[nodiscard]] inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Steps by at most maxDelta and lands exactly on the target: from 0 to 10 by 3 gives 3, 6, 9, 10.
// A negative maxDelta moves away from the target.
[[nodiscard]] inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
[[nodiscard]] inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Wraps an angle in degrees into [-180, 180).
[[nodiscard]] inline float WrapAngle(float deg) {
    // fmod keeps the sign of its first operand, so negative remainders need one more turn. 190
    // gives 370, then 10, then -170; -190 gives -10, then 350, then 170. Exactly 180 becomes -180.
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison of the floats, with no tolerance; computed values that should match may
    // still differ by rounding.
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
    // 0 is x and 1 is y; every other index reads or writes z, with no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths; compare it with the square of the limit.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vector3 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-6 or less have no usable direction and give zero, so the result is
        // not always of unit length.
        return m > 1e-6f ? *this / m : zero();
    }
    [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // With these axes, right cross up is forward: (1,0,0) and (0,1,0) give (0,0,1). Swapping the
    // operands flips the sign.
    [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Quaternion {
    // The default is the identity rotation, not all zeros, so an unset rotation leaves vectors
    // unchanged.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation by z, then x, then y degrees (roll, pitch, yaw), the scene's Euler convention.
    [[nodiscard]] static Quaternion Euler(float x, float y, float z);
    [[nodiscard]] static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b);
    // For unit quaternions this is 1 for equal ones and -1 for q and its negation, which are the
    // same rotation.
    [[nodiscard]] static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    [[nodiscard]] Vector3 eulerAngles() const;  // each in [0, 360)
    // Just the conjugate, which undoes the rotation only at unit length; normalize first if the
    // value may have drifted.
    [[nodiscard]] Quaternion inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quaternion normalized() const;

    // The right operand is applied first: (a * b) * v equals a * (b * v) for unit quaternions.
    // Order matters, so a parent's rotation goes on the left of its child's.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Turns v without building a matrix. For 90 degrees about y, u is (0, 0.707, 0) and w is
    // 0.707. Forward (0,0,1) gives t = (1.414, 0, 0); then t * w adds (1,0,0) and the last cross
    // product adds (0,0,-1), leaving (1,0,0), which is right.
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, so q and its negation are unequal although they turn vectors alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

// Channels are floats with 1 as full strength, and nothing clamps them. The default is opaque
// white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    [[nodiscard]] static Color Lerp(Color a, Color b, float t) {
        // Clamped once for all four channels; alpha is blended like the rest.
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace redline
