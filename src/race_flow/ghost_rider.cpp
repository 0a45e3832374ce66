/*
 * Builds a see-through copy of a recorded run's bike and places it from that run's stored poses.
 * Build strips the model of lights and effects, fades its materials and hands the run to the
 * component. Start and Update then both go through Ride, which passes the current step count to
 * Pose. The position depends on that count alone and not on the previous frame, so a slow or
 * skipped frame causes no drift.
 */
#include "race_flow/ghost_rider.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/store/prefs.h"
#include "race/content/bike_content.h"
#include "race/look/bike_model.h"
#include "race_flow/replay.h"

namespace redline {

bool GhostRider::Enabled() {
    return Prefs::GetInt(kSettingKey, 1) != 0;
}

void GhostRider::SetEnabled(bool on) {
    Prefs::SetInt(kSettingKey, on ? 1 : 0);
}

GhostRider& GhostRider::Build(std::shared_ptr<const Replay> run, float laneX, Vector3 modelOffset) {
    const BikeContent& bikes = BikeContent::Shared();
    // Bike numbers start at 1. The max turns 0 or a negative number into bike 1 before the
    // unsigned cast, and a number past the list falls back to look 1.
    const auto index = static_cast<std::size_t>(std::max(run->bike, 1) - 1);
    const int look = index < bikes.players.size() ? bikes.players[index].look : 1;
    GameObject& root = GameObject::Create("GhostBike");
    BikeParts parts = BikeModel::Build("Model", &root.transform(), bikes.Look(look));
    parts.root->transform().SetLocalPosition(modelOffset);
    // A shape, not a bike: no lamps that light the strip, no flames or dust.
    for (GameObject* part : {parts.headLight, parts.backLights})
        if (part) part->SetActive(false);
    if (parts.brakeLight) parts.brakeLight->gameObject().SetActive(false);
    for (ParticleSystem* effect : {parts.nitroFlame, parts.wheelDust})
        if (effect) effect->gameObject().SetActive(false);
    for (MeshRenderer* renderer : parts.root->GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->material.blend = BlendMode::Alpha;
        // Scaling keeps the parts' relative transparency: an alpha of 1 becomes 0.35, one of 0.5
        // becomes 0.175.
        renderer->material.color.a *= kOpacity;
        renderer->material.specular = 0;
    }
    auto& ghost = root.AddComponent<GhostRider>();
    ghost.run = std::move(run);
    ghost.laneX = laneX;
    return ghost;
}

void GhostRider::Pose(Transform& t, const Replay& run, std::uint64_t step, float laneX) {
    // Also protects the index below, where size() - 1 would wrap on an empty list.
    if (run.ghost.empty()) return;
    const std::uint64_t from = run.ghostFrom;
    // Testing step against from first keeps the unsigned subtraction from wrapping. With ghostFrom
    // 200 and 500 poses, step 150 gives pose 0, step 210 pose 10 and step 900 the last, 499.
    const std::size_t i = step <= from ? 0 : std::min<std::size_t>(step - from, run.ghost.size() - 1);
    const GhostPose& pose = run.ghost[i];
    t.SetPositionAndRotation(
        {laneX, run.launchHeight + static_cast<float>(pose.lift) * GhostPose::kLiftUnit, pose.metres()},
        Quaternion::Euler(static_cast<float>(pose.pitch) * GhostPose::kPitchUnit, 0, 0));
}

void GhostRider::Ride() {
    // After the frame's steps the race stands at the start of the next one.
    if (run) Pose(transform(), *run, Time::stepsSinceLevelLoad(), laneX);
}

void GhostRider::Describe(nlohmann::json& fields) const {
    fields["z"] = transform().position().z;
    fields["runElapsed"] = run && run->figures.player.elapsed ? *run->figures.player.elapsed : 0.0f;
}

}  // namespace redline
