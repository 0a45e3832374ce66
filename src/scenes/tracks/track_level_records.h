#pragma once
// The level records of a track scene: under the race controller's "LevelsParent", one child per
// level in level order, each with its LevelData and the objects it references ("StartRef",
// "EndRef", "EndCamRef", "StartCounter" with three numerals), its finish-line trigger
// "EndTrigger", the "ThemeEndPoint" beyond it where the opponent runs out of power, and, for an
// eighth-mile level, a finish gantry of its own (the strip's gantry stands at the quarter mile).
// Only the record of the level being raced is active, so only its triggers exist.

namespace redline {

class BikeTemplates;
class GameManager;
class LevelContent;

class TrackLevelRecords {
  public:
    static constexpr float kTriggerDepth = 4;       // m: deeper than a fast bike moves in one step
    static constexpr float kThemeEndDistance = 60;  // m past the finish

    TrackLevelRecords() = delete;

    static void Build(GameManager& manager, const LevelContent& levels, BikeTemplates& bikes, bool scenery);
};

}  // namespace redline
