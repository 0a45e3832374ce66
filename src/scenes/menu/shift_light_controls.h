#pragma once
// The settings page's row for the shift light: its lead, with a step down and up, and the beep.

#include "platform/engine/math.h"

namespace redline {

class Transform;

void BuildShiftLightControls(Transform& page, Vector2 position);

}  // namespace redline
