#pragma once
// The race's small interface animations, timed in game time so that a frozen race freezes them.

namespace redline {

class GameObject;

// A greeting stays up this long after it starts sliding in (s).
inline constexpr float kGreetingSeconds = 0.8f;

// A countdown numeral grows from 0.8 of its own scale back to it (0.9 s, ease-out-elastic) while it
// turns from -0.1° about the vertical axis back to its own angle (0.8 s, linear).
void PopInNumeral(GameObject& numeral);

// A greeting panel is put at (0, 150), its running tweens stopped, and slides in from x = 1300
// (design units) over 0.6 s with an ease-out-back curve.
void SlideInGreeting(GameObject& panel);

// A ready sign turns to 90° about the vertical axis over `seconds`, linearly.
void TurnReadySign(GameObject& sign, float seconds);

}  // namespace redline
