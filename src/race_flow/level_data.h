#pragma once
// One level's record: a component on a child of the race controller's level parent; the child's
// position among its siblings is the level number minus one. All fields are scene references.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;

class LevelData : public Component {
  public:
    Ref<GameObject> StartRef;      // its z is the start of the track
    Ref<GameObject> EndRef;        // its z is the finish
    Ref<GameObject> EndCamRef;     // finish view of the race camera
    Ref<GameObject> StartCounter;  // children in order: the countdown numerals (at least three)
    Ref<GameObject> OppBike;       // opponent template of this level

    LevelData() = default;
    LevelData(const LevelData&) = default;
};

// Kept by the level page; no race flow reads it.
struct LevelDetails {
    int ThemeNumber = 0;
    int LocalLevelNumber = 0;
};

}  // namespace redline
