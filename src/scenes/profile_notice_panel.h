#pragma once
// The profile notice as the menu, the track scenes and the result page place it: a hidden strip at
// the top of their canvas, drawn over everything else and taking no taps.

namespace redline {

class GameObject;
class ProfileNotice;

// Adds the notice to `canvas` (its component on the canvas object, its strip as the canvas's last
// child). Build it after the rest of the canvas, so that it is drawn on top.
ProfileNotice& BuildProfileNotice(GameObject& canvas);

}  // namespace redline
