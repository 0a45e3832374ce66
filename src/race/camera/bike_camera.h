#pragma once
// A general chase camera on a camera object: follows `target` from behind with a smoothed heading,
// pulls in where something on `lineOfSightMask` blocks the view, widens with speed, and cycles
// through the bike's fixed viewpoints. Its public operations are input hooks for interface buttons.
// Debug keys: G menu, R reload, E police lights, C next view.
// Placed in no scene of the game: the track scenes ride with CameraManager.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "race/camera/bike_dial_widgets.h"

namespace redline {

class BikeControl;
class Camera;
class Rigidbody;

class BikeCamera : public Component {
  public:
    static constexpr float kMinFieldOfView = 60;  // degrees, at rest
    static constexpr float kMaxFieldOfView = 90;  // degrees

    Ref<Transform> target;                         // the bike followed
    float smooth = 0.3f;                           // s: smoothing time of the heading
    float distance = 5;                            // m: chase distance
    float height = 1;                              // m: pivot above the bike's origin
    float Angle = 20;                              // degrees of pitch
    std::vector<Ref<Transform>> cameraSwitchView;  // fixed viewpoints, taken from the bike at start
    BikeUIClass BikeUI;
    int lineOfSightMask = 0;  // layers that block the view; empty: nothing does
    float yVelocity = 0;      // degrees/s: heading smoothing state
    int Switch = 0;           // current view: 0 chase, n: cameraSwitchView[n - 1]
    Ref<BikeControl> bikeScript;
    Ref<Rigidbody> bikeBody;  // the target's physics body
    int PLValue = 0;          // police lights: 1 on, 0 off

    BikeCamera() = default;
    BikeCamera(const BikeCamera&) = default;

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

    // Input hooks.
    void BikeAccelForward(float amount);
    void BikeHandBrake(bool HBrakeing);
    void BikeShift(bool Shifting);
    void CameraSwitch();
    void RestBike();
    void PoliceLightSwitch();

    // m: how far the camera may sit from `pivot` along `direction` before the view is blocked.
    [[nodiscard]] float LineOfSightDistance(Vector3 pivot, Vector3 direction) const;

  private:
    void FindTargetParts();
    void ReadDebugKeys();
    void WidenWithSpeed();
    void Chase();
    void HoldSwitchView();
};

}  // namespace redline
