/*
 * Assembles a track scene from its theme: site, ground, props, cameras, then the race controller
 * with its levels and interface. Register stores one builder per theme with the scene loader, and
 * Build runs when the loader calls it. The session's trackScenery flag is handed to the steps that
 * leave parts out.
 */
#include "scenes/tracks/track_scene.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "race/look/drag_strip_model.h"
#include "race/sound/game_sounds.h"
#include "race_flow/content/level_content.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/race/bike_templates.h"
#include "scenes/race/race_camera_rig.h"
#include "scenes/race/race_ui.h"
#include "scenes/tracks/horn_button.h"
#include "scenes/tracks/track_ground.h"
#include "scenes/tracks/track_level_records.h"
#include "scenes/tracks/track_props.h"
#include "scenes/tracks/track_theme.h"

namespace redline {
namespace {

// In both shots the camera stands further down the track than its zone, at 82 against 70 and 184
// against 170, so the bikes come towards it. The two shots are on opposite sides of the road.
RaceCameraRigSettings CameraSettings() {
    const float road = TrackGround::kRoadTop;
    RaceCameraRigSettings settings;
    // Two trackside shots: just after the launch and on the run to the eighth-mile line.
    settings.cinematicShots = {
        {.zoneCentre = {0, road + 2, 70}, .cameraPosition = {9, road + 2.5f, 82}},
        {.zoneCentre = {0, road + 2, 170}, .cameraPosition = {-9.5f, road + 4, 184}},
    };
    return settings;
}

void BuildController(RaceSession& session) {
    const bool scenery = session.trackScenery;
    GameObject& object = GameObject::Create("GameManager");
    auto& manager = object.AddComponent<GameManager>();
    manager.session = &session;
    // Without scenery nobody watches: the riders may sit still.
    BikeTemplates& bikes = scenery ? BikeTemplates::Shared() : BikeTemplates::SharedUnwatched();
    // Bike numbers start at 1, so the list's index 0 holds bike 1.
    for (std::size_t n = 1; n <= bikes.content().players.size(); ++n)
        manager.AllPlayerBikes.emplace_back(&bikes.Player(static_cast<int>(n)));
    manager.ShiftSound = GameSounds::Get(GameSound::Shift);
    manager.BeepSound = GameSounds::Get(GameSound::CountdownBeep);
    manager.youWinSound = GameSounds::Get(GameSound::Win);
    // The level records go in before the interface, which is built from the same manager, so
    // LevelsParent is set by then.
    TrackLevelRecords::Build(manager, LevelContent::Shared(), bikes, scenery);
    RaceUi ui = BuildRaceUi(manager);
    if (ui.canvas) HornButton::Build(*ui.canvas);
}

}  // namespace

void TrackScene::Build(const TrackTheme& theme, RaceSession& session) {
    GameObject& track = GameObject::Create("TrackSite");
    if (session.trackScenery) {
        DragStripParts strip = DragStripModel::Build(&track.transform(), theme.look, kStripLength);
        // Raises the model's origin to the top face of the road slab, 0.7 m.
        strip.root->transform().SetLocalPosition({0, TrackGround::kRoadTop, 0});
    }
    TrackGround::Build(track.transform(), theme, kStripLength);
    TrackProps::Build(track.transform(), theme, kStripLength, session.trackScenery);
    BuildRaceCameraRig(CameraSettings());
    BuildController(session);
}

void TrackScene::Register(SceneLoader& scenes, RaceSession& session) {
    // The lambda keeps references and runs later, when the scene is built. That holds because All
    // returns the shared content's own vector and not a copy; the tracks must stay unchanged and
    // the session must outlive the registration.
    for (const TrackTheme& theme : TrackThemes::All())
        scenes.Register(theme.scene, theme.buildIndex, [&theme, &session](Scene&) { Build(theme, session); });
}

}  // namespace redline
