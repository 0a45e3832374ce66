/*
 * Keeps a list of running shakes and sums them each Update into one position and one rotation
 * offset. Each shake walks its own stretch of a fixed noise curve, scaled by its fade envelope.
 */
#include "platform/render/camera_shake.h"

#include <cmath>

#include "platform/engine/time.h"

namespace redline {
namespace {

float Gradient(int cell) {
    std::uint32_t h = static_cast<std::uint32_t>(cell) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    // The low 16 bits map 0..65535 onto -1..1; the same cell gives the same slope.
    return (h & 0xFFFF) / 32767.5f - 1.0f;
}

// One-dimensional gradient noise in about -1..1, smooth in x.
float SmoothNoise(float x) {
    int i = static_cast<int>(std::floor(x));
    float f = x - i;
    float a = Gradient(i) * f, b = Gradient(i + 1) * (f - 1);
    float t = f * f * f * (f * (f * 6 - 15) + 10);
    // Noise is 0 at whole x. Slopes 1 and -1 give 0.5 midway, doubled to 1.
    return (a + (b - a) * t) * 2.0f;
}

}  // namespace

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    Shake s{std::max(magnitude, 0.0f), std::max(roughness, 0.0f), std::max(fadeInTime, 0.0f),
            std::max(fadeOutTime, 0.0f)};
    // Separate starting points keep simultaneous shakes from moving in step.
    s.tick = static_cast<float>(nextSeed_++) * 37.17f;
    // Skipping the fade-in also avoids dividing by zero in Update.
    if (s.fadeIn == 0) s.fade = 1, s.fadingOut = true;
    shakes_.push_back(s);
}

void CameraShake::Update() {
    float dt = Time::deltaTime();
    positionOffset_ = rotationOffset_ = Vector3::zero();
    for (Shake& s : shakes_) {
        if (!s.fadingOut) {
            s.fade += dt / s.fadeIn;
            if (s.fade >= 1) s.fade = 1, s.fadingOut = true;
        } else {
            s.fade = s.fadeOut > 0 ? s.fade - dt / s.fadeOut : 0;
        }
        if (s.fade <= 0) continue;
        // Roughness is jitter speed: about ten direction changes per second per unit.
        s.tick += dt * s.roughness * 10.0f;
        float amp = s.magnitude * s.fade;
        Vector3 n(SmoothNoise(s.tick), SmoothNoise(s.tick + 101.3f), SmoothNoise(s.tick + 217.9f));
        positionOffset_ += Vector3::Scale(n, positionInfluence) * amp;
        rotationOffset_ += Vector3::Scale(n, rotationInfluence) * amp;
    }
    // A shake still at fade 0 before its fade-in advances must survive, hence the fadingOut test.
    std::erase_if(shakes_, [](const Shake& s) { return s.fadingOut && s.fade <= 0; });
}

}  // namespace redline
