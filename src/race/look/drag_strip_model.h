#pragma once
// A drag strip with its surroundings: two lanes of asphalt with markings, the start line with its
// light tree, the finish line under a gantry, distance boards every 100 m, walls, street lamps and
// scenery along both sides that fits the setting (city blocks, forest, a dock, an industrial
// estate). The start line is at z = 0 and the strip runs along +z; lane centres are at x = ±laneOffset.

#include "platform/engine/game_object.h"
#include "race/look/track_look.h"

namespace redline {

struct DragStripParts {
    GameObject* root = nullptr;
    GameObject* finishLights = nullptr;
    GameObject* startTree = nullptr;
    float laneOffset = 2.2f;  // m from the centre line to each lane's centre
    float length = 402;       // m from the start line to the finish line
};

class DragStripModel {
  public:
    // Also adds the scene's air (RenderSettings) and sun for the look's time of day.
    static DragStripParts Build(Transform* parent, const TrackLook& look, float length = 402);
};

}  // namespace redline
