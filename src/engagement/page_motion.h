#pragma once
// The entrances the engagement pages share: a panel that slides in from above and springs into
// place, and a button that grows in from nothing after a wait.

#include "platform/engine/object.h"

namespace redline {

class GameObject;

namespace PageMotion {

inline constexpr float kSlideFrom = 1000;  // local y the panel starts at
inline constexpr float kSlideSeconds = 0.4f;

// At its local origin, then from local y = kSlideFrom back to it over kSlideSeconds, spring ease.
void SlideIn(const Ref<GameObject>& panel);
// From scale (0, 0) to 1 over `seconds` after `delay`, spring ease; earlier tweens of it stop.
void GrowIn(const Ref<GameObject>& button, float seconds, float delay);

}  // namespace PageMotion
}  // namespace redline
