#pragma once
// The track scenes of content/tracks.json, built by one builder from their theme: the drag strip
// and its scenery, the ground colliders, the race controller with every level record and every
// player bike, the race interface, the race cameras with two trackside shots, lights and air for
// the time of day, the skid-mark holder and the props.

namespace redline {

class SceneLoader;
struct RaceSession;
struct TrackRecord;
using TrackTheme = TrackRecord;

class TrackScene {
  public:
    static constexpr float kStripLength = 402;  // m: the quarter mile the strip model draws

    TrackScene() = delete;

    // Without the session's `trackScenery` the scene keeps every object the race runs on but leaves
    // out the strip model, the scenery and the decorative props.
    static void Build(const TrackTheme& theme, RaceSession& session);
    // Registers every track scene with its build index.
    static void Register(SceneLoader& scenes, RaceSession& session);
};

}  // namespace redline
