#pragma once
// One slot of the skid-mark ring: a cross-section of a mark, joined to the section before it on the
// same trail by `lastIndex`.

#include "platform/engine/math.h"
#include "platform/render/vector4.h"

namespace redline {

struct markSection {
    Vector3 pos;          // m, world: mark centre, already lifted off the road
    Vector3 normal;       // unit: road normal
    Vector4 tangent;      // across-track direction and 1
    Vector3 posl;         // m, world: left edge
    Vector3 posr;         // m, world: right edge
    float intensity = 0;  // 0..1: darkness
    int lastIndex = 0;    // section number of the trail's previous section, -1 at a trail's start
};

}  // namespace redline
