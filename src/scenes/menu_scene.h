#pragma once

namespace redline {

class Scene;
struct RaceSession;

// The "Menu" scene (build index 1): MenuManager with its five pages ("MainMenu", "BikeSelection",
// "LevelSelection", "Store", "Settings"), the name pop-up and the menu and garage bikes.
void BuildMenuScene(Scene& scene, RaceSession& session);

}  // namespace redline
