/*
 * Places the camera once per frame from the target's pose: it looks up the target's components,
 * handles keys, sets the field of view, then either trails the bike or holds a fixed viewpoint, as
 * Switch says. The chase smooths only the heading; pitch is constant and the position follows
 * directly. The input hooks write straight into the bike's fields and do nothing when the target
 * has no BikeControl.
 */
#include "race/camera/bike_camera.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "race/bike_control.h"
#include "race/camera/angle_smoothing.h"
#include "race/props/police_lights.h"

namespace redline {

void BikeCamera::Start() {
    FindTargetParts();
    if (!bikeScript) return;
    // The bike's list loses what stood first and third; the camera shares what is left.
    auto& views = bikeScript->bikeSetting.cameraSwitchView;
    // From {A, B, C, D} the first erase leaves {B, C, D} and the second, at index 1, leaves {B,
    // D}. A list of two keeps its second entry.
    if (!views.empty()) views.erase(views.begin());
    if (views.size() > 1) views.erase(views.begin() + 1);
    cameraSwitchView = views;
}

void BikeCamera::FindTargetParts() {
    bikeScript = target ? target->gameObject().GetComponent<BikeControl>() : nullptr;
    bikeBody = target ? target->gameObject().GetComponent<Rigidbody>() : nullptr;
}

void BikeCamera::Update() {
    if (!target) return;
    // Looked up again each frame, so a changed target takes effect without another Start.
    FindTargetParts();
    ReadDebugKeys();
    WidenWithSpeed();
    // Handled before the branch below, so a newly chosen view applies in the same frame.
    if (Input::GetKeyDown(Key::C)) CameraSwitch();
    if (Switch == 0)
        Chase();
    else
        HoldSwitchView();
}

void BikeCamera::ReadDebugKeys() {
    if (Input::GetKeyDown(Key::G)) SceneManager::LoadScene("Menu");
    if (Input::GetKeyDown(Key::R)) Engine::current().scenes().ReloadActiveScene();
    if (Input::GetKeyDown(Key::E)) PoliceLightSwitch();
}

void BikeCamera::WidenWithSpeed() {
    auto* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    const float speed = bikeScript ? bikeScript->speed : 0.0f;
    // Gives 60 degrees at rest, 75 at speed 150 and the 90 degree limit from 300 upwards.
    camera->fieldOfView = Mathf::Clamp(speed / 10 + 60, kMinFieldOfView, kMaxFieldOfView);
}

void BikeCamera::Chase() {
    const float heading = SmoothDampAngle(transform().eulerAngles().y, target->eulerAngles().y, yVelocity,
                                          smooth, Time::deltaTime());
    transform().SetRotation(Quaternion::Euler(Angle, heading, 0));
    // Must follow SetRotation: the backward direction comes from the new heading and pitch, and
    // the old one would place the camera off its line of view.
    const Vector3 back = -transform().forward();
    const Vector3 pivot = target->position() + Vector3(0, height, 0);
    transform().SetPosition(pivot + back * LineOfSightDistance(pivot, back));
}

void BikeCamera::HoldSwitchView() {
    const std::size_t index = static_cast<std::size_t>(Switch - 1);
    // The list may have been swapped for a shorter one since the view was chosen.
    if (index >= cameraSwitchView.size() || !cameraSwitchView[index]) return;
    const Transform& view = *cameraSwitchView[index];
    transform().SetPosition(view.position());
    // The position jumps while the rotation eases in: a 0.02 s frame covers a tenth of the
    // remaining turn.
    transform().SetRotation(
        Quaternion::Slerp(transform().rotation(), view.rotation(), 5 * Time::deltaTime()));
}

float BikeCamera::LineOfSightDistance(Vector3 pivot, Vector3 direction) const {
    RaycastHit hit;
    if (Physics::Raycast(pivot, direction, hit, distance, lineOfSightMask)) return hit.distance;
    return distance;
}

void BikeCamera::BikeAccelForward(float amount) {
    // Counts only until the race has started; from then on the bike's fixed step uses full
    // throttle instead.
    if (bikeScript) bikeScript->accelFwd = amount;
}

void BikeCamera::BikeHandBrake(bool HBrakeing) {
    if (bikeScript) bikeScript->brake = HBrakeing;
}

void BikeCamera::BikeShift(bool Shifting) {
    if (bikeScript) bikeScript->shift = Shifting;
}

void BikeCamera::CameraSwitch() {
    ++Switch;
    // With two views the sequence is 0, 1, 2, 0; with none it stays at 0, the chase.
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::RestBike() {
    SceneManager::LoadScene("Menu");
}

void BikeCamera::PoliceLightSwitch() {
    if (!target) return;
    auto* lights = target->gameObject().GetComponentInChildren<PoliceLights>(true);
    if (!lights) return;
    PLValue = PLValue + 1 == 2 ? 0 : PLValue + 1;
    lights->activeLight = PLValue == 1;
}

void BikeCamera::Describe(nlohmann::json& fields) const {
    fields["Switch"] = Switch;
    fields["views"] = cameraSwitchView.size();
    fields["PLValue"] = PLValue;
}

}  // namespace redline
