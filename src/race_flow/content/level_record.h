#pragma once
// One level as content/levels.json describes it. Distances are metres along the strip (+z); the
// finish view is placed relative to the finish line.

#include <string>

#include "platform/engine/math.h"

namespace redline {

struct LevelRecord {
    int number = 1;
    float startZ = 0;                       // m: the start line
    float finishZ = 201;                    // m: the finish line
    Vector3 finishCameraOffset{9, 3, 12};   // m from the finish line's centre
    Vector3 finishCameraLookAt{0, 1, -15};  // m from the finish line's centre
    std::string numerals = "classic";       // countdown style, see NumeralStyles
    std::string opponent = "Opponent1";     // opponent template name in bikes.json

    [[nodiscard]] float length() const { return finishZ - startZ; }
};

}  // namespace redline
