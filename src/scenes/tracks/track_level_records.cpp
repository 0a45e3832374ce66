/*
 * Turns each level's content record into scene objects under the race controller. BuildRecord
 * places the markers, camera view, countdown and trigger volumes and stores pointers to most of
 * them in the level's LevelData, so those can be reached without a search by name. Build hands the
 * common parent to the manager last.
 */
#include "scenes/tracks/track_level_records.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "race_flow/content/level_content.h"
#include "race_flow/game_manager.h"
#include "race_flow/level_data.h"
#include "scenes/race/bike_templates.h"
#include "scenes/tracks/countdown_numerals.h"
#include "scenes/tracks/finish_gantry.h"
#include "scenes/tracks/track_ground.h"

namespace redline {
namespace {

constexpr Vector3 kTriggerSize{16, 5, TrackLevelRecords::kTriggerDepth};  // m: both lanes

GameObject& Marker(Transform& parent, const char* name, Vector3 position) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform().SetPosition(position);
    return o;
}

// A trigger volume whose near face lies on the line at z.
void Trigger(Transform& parent, const char* name, float z) {
    // Boxes are placed by their centre, so half the depth is added: for a finish at 402 the volume
    // spans z 402 to 406 and height 0.7 to 5.7, and a bike enters it as it crosses the line.
    GameObject& o =
        Marker(parent, name, {0, TrackGround::kRoadTop + kTriggerSize.y / 2, z + kTriggerSize.z / 2});
    auto& volume = o.AddComponent<BoxCollider>();
    volume.size = kTriggerSize;
    volume.isTrigger = true;
}

void BuildRecord(Transform& parent, const LevelRecord& r, BikeTemplates& bikes, bool scenery) {
    GameObject& record = GameObject::Create("Level" + std::to_string(r.number), &parent);
    Transform& t = record.transform();
    auto& level = record.AddComponent<LevelData>();
    const float road = TrackGround::kRoadTop;
    level.StartRef = &Marker(t, "StartRef", {0, road, r.startZ});
    level.EndRef = &Marker(t, "EndRef", {0, road, r.finishZ});
    const Vector3 line{0, road, r.finishZ};
    GameObject& view = Marker(t, "EndCamRef", line + r.finishCameraOffset);
    // The marker must already stand at its offset, as the direction to the look-at point depends
    // on where the view is. Both offsets are relative to the finish line at road height.
    view.transform().LookAt(line + r.finishCameraLookAt);
    level.EndCamRef = &view;
    level.StartCounter = &CountdownNumerals::Build(t, r.numerals);
    level.OppBike = &bikes.Opponent(r.opponent);
    Trigger(t, "EndTrigger", r.finishZ);
    Trigger(t, "ThemeEndPoint", r.finishZ + TrackLevelRecords::kThemeEndDistance);
    // The strict comparison keeps a full quarter-mile level from getting a second gantry in the
    // same place as the strip's.
    if (scenery && r.length() < LevelContent::kQuarterMile) {
        GameObject& gantry = FinishGantry::Build(t);
        gantry.transform().SetPosition(line);
    }
}

}  // namespace

void TrackLevelRecords::Build(GameManager& manager, const LevelContent& levels, BikeTemplates& bikes,
                              bool scenery) {
    GameObject& parent = GameObject::Create("LevelsParent", &manager.transform());
    for (const LevelRecord& r : levels.levels) BuildRecord(parent.transform(), r, bikes, scenery);
    manager.LevelsParent = &parent;
}

}  // namespace redline
