#pragma once
// A camera: pose from its transform, vertical field of view, clip planes, clear colour and a depth
// that orders cameras. The one that renders is the enabled, active camera with the highest depth
// (the first made wins a tie).

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/matrix4x4.h"

namespace redline {

enum class CameraClear { Sky, SolidColor };

class Camera : public Component {
  public:
    float fieldOfView = 60;      // degrees, vertical
    float nearClipPlane = 0.3f;  // m
    float farClipPlane = 1000;   // m
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClear clearFlags = CameraClear::Sky;
    float depth = 0;

    Camera() = default;
    Camera(const Camera&) = default;

    // The camera that renders this frame, or nullptr.
    [[nodiscard]] static Camera* Current();

    // Pose it renders from: its transform plus the offset of a CameraShake on its object.
    [[nodiscard]] Vector3 renderPosition() const;
    [[nodiscard]] Quaternion renderRotation() const;

    [[nodiscard]] Matrix4x4 ProjectionMatrix(float aspect) const;
    [[nodiscard]] Matrix4x4 ViewMatrix() const;
    // World point to viewport: x and y in 0..1 from the bottom left, z the distance ahead (m).
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;
    // And back: the world point that shows at viewport x and y, z m ahead of the camera.
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport, float aspect) const;
};

}  // namespace redline
