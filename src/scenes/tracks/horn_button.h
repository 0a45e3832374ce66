#pragma once
// The horn on the race dashboard: a button "HornSound(true)" that sounds the horn while it is held,
// among the dashboard's controls so that a pop-up covering the dashboard also covers it.

namespace redline {

class GameObject;

class HornButton {
  public:
    HornButton() = delete;

    // Adds the button to the race interface's "HUD/HudControls"; nothing without them.
    static GameObject* Build(GameObject& raceCanvas);
};

}  // namespace redline
