#pragma once
// The race camera of a track scene: rides with the player's bike from a side view up to first gear
// and from a rear view above it, cuts to the level's finish view once the player has crossed the
// line (framed from both bikes' positions, FinishFraming), shows speed streaks at speed, and gives a short
// zoom pulse on every graded shift.
//
// `instance` points at the live one and is cleared when it is destroyed; callers test it.

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class BikeControl;
class Camera;
class GameObject;

class CameraManager : public Component {
  public:
    // Display speed above which the speed streaks show.
    static constexpr float kStreakSpeed = 50;
    // Vertical field of view of the finish view, degrees.
    static constexpr float kFinishFieldOfView = 45;

    Ref<Camera> GameCamera;          // the camera whose pose and field of view are driven
    bool Follow = true;              // cleared by the player's finish trigger, never set again
    Ref<GameObject> sideview;        // "camsideview": pose in gears 0 and 1
    Ref<GameObject> backview;        // "camBackview": pose above gear 1
    Ref<GameObject> MotionParticle;  // speed streaks
    Ref<GameObject> Particles;       // celebration effect, shown by the race controller after a win

    // Handed over by the race set-up: the bike to ride with, the one it races, and the level's own
    // finish view, taken when the finish cannot be framed from both bikes.
    Ref<BikeControl> playerBike;
    Ref<BikeControl> opponentBike;
    Ref<GameObject> finishView;

    static CameraManager* instance;

    CameraManager() = default;
    // One per scene, registered as `instance`: never copied.
    CameraManager(const CameraManager&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // Narrows the view a little; 0.3 s of game time after the last of overlapping pulses it is back
    // at the field of view it had before them.
    void ShowZoomEffect();

  private:
    Routine ZoomPulse();
    void RideWithBike();
    void HoldFinishView();

    const char* view_ = "none";   // the pose taken last frame, for the snapshot
    int pulses_ = 0;              // zoom pulses running
    float baseFieldOfView_ = 60;  // degrees, before the running pulses
};

}  // namespace redline
