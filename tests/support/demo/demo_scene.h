#pragma once
// A demo of the renderer that the window tests and the render benchmark register beside the
// game's scenes (the program does not have it): a drag strip with two bikes racing. "DesktopDemo"
// is the city in the afternoon; every setting and time of day has its own, e.g.
// "DesktopDemo_Dock_Night".

namespace redline {

class SceneLoader;

void RegisterDemoScenes(SceneLoader& scenes);

}  // namespace redline
