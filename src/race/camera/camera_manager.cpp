/*
 * Copies a pose onto GameCamera every frame: from an anchor picked by the player's gear while
 * Follow is set, from the finish framing otherwise. Zoom pulses run as coroutines beside this and
 * share a counter and a saved field of view; riding leaves the field of view alone, so a pulse
 * stays visible until it ends.
 */
#include "race/camera/camera_manager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/render/camera.h"
#include "race/bike_control.h"
#include "race/camera/finish_framing.h"

namespace redline {

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake() {
    instance = this;
}

void CameraManager::OnDestroy() {
    // Another manager may have registered since; its pointer must survive this one's destruction.
    if (instance == this) instance = nullptr;
}

void CameraManager::Start() {
    // The race set-up has placed the bikes by now, so anchors carried by the player's bike are found.
    sideview = GameObject::Find("camsideview");
    backview = GameObject::Find("camBackview");
}

void CameraManager::Update() {
    if (Follow)
        RideWithBike();
    else
        HoldFinishView();
    if (MotionParticle) {
        BikeControl* bike = playerBike.get();
        const bool streaks = bike && bike->speed > kStreakSpeed;
        // Switches the object only when its state has to change, not every frame.
        if (MotionParticle->activeSelf() != streaks) MotionParticle->SetActive(streaks);
    }
}

void CameraManager::RideWithBike() {
    if (!GameCamera) return;
    BikeControl* bike = playerBike.get();
    // Without a bike the side view is used; without the chosen anchor the camera keeps its last
    // pose.
    GameObject* anchor = bike && bike->currentGear > 1 ? backview.get() : sideview.get();
    if (!anchor) return;
    view_ = anchor == backview.get() ? "camBackview" : "camsideview";
    Transform& cam = GameCamera->transform();
    cam.SetRotation(anchor->transform().rotation());
    cam.SetPosition(anchor->transform().position());
}

void CameraManager::HoldFinishView() {
    if (!GameCamera) return;
    view_ = "finish";
    GameCamera->fieldOfView = kFinishFieldOfView;
    // If either bike is gone the level's own view serves; without that too, the pose stays as it
    // was.
    if (playerBike && opponentBike) {
        const FinishFraming frame =
            FinishFraming::Between(playerBike->transform().position(), opponentBike->transform().position());
        GameCamera->transform().SetPositionAndRotation(frame.position, frame.rotation);
    } else if (GameObject* view = finishView.get())
        GameCamera->transform().SetPositionAndRotation(view->transform().position(),
                                                       view->transform().rotation());
}

void CameraManager::ShowZoomEffect() {
    if (!GameCamera) return;
    // Only the first of overlapping pulses saves the view; a later one would record an already
    // narrowed value.
    if (pulses_ == 0) baseFieldOfView_ = GameCamera->fieldOfView;
    ++pulses_;
    StartCoroutine(ZoomPulse());
}

Routine CameraManager::ZoomPulse() {
    // From 60 one pulse narrows to 57 and an overlapping second to 54.36; the last to finish
    // restores 60.
    if (GameCamera) GameCamera->fieldOfView = Mathf::Lerp(GameCamera->fieldOfView, 35, 0.12f);
    co_await WaitForSeconds{0.3f};
    // Back to where the view was before the pulses: opening only part of the way, as the narrowing
    // does, left it a little narrower after every shift.
    if (--pulses_ == 0 && GameCamera) GameCamera->fieldOfView = baseFieldOfView_;
}

void CameraManager::Describe(nlohmann::json& fields) const {
    fields["Follow"] = Follow;
    fields["fieldOfView"] = GameCamera ? GameCamera->fieldOfView : 0.0f;
    fields["view"] = view_;
    fields["MotionParticle"] = MotionParticle && MotionParticle->activeSelf();
}

}  // namespace redline
