#pragma once
// Shakes of a camera. Each ShakeOnce fades in, then straight out, and while it lasts adds smooth
// noise to the camera's pose; several shakes add up. The offset is applied when the camera
// renders, so the camera's own transform (driven by game code) is never disturbed.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class CameraShake : public Component {
  public:
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};  // m of offset per unit of magnitude
    Vector3 rotationInfluence{1, 1, 1};              // degrees per unit of magnitude

    CameraShake() = default;
    CameraShake(const CameraShake&) = default;

    // magnitude: strength; roughness: how fast it jitters; fades in s.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

    // Offsets for this frame, in the camera's own frame.
    [[nodiscard]] Vector3 positionOffset() const { return positionOffset_; }
    [[nodiscard]] Vector3 rotationOffset() const { return rotationOffset_; }  // Euler degrees
    [[nodiscard]] std::size_t activeShakes() const { return shakes_.size(); }

    void Update() override;

  private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
        float fade = 0;  // 0..1 envelope
        bool fadingOut = false;
        float tick = 0;
    };
    std::vector<Shake> shakes_;
    Vector3 positionOffset_ = Vector3::zero();
    Vector3 rotationOffset_ = Vector3::zero();
    std::uint32_t nextSeed_ = 1;
};

}  // namespace redline
