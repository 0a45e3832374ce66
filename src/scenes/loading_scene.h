#pragma once

namespace redline {

class Scene;
struct RaceSession;

// The "Loading" scene: the Loading component with its progress bar "FillImage".
void BuildLoadingScene(Scene& scene, RaceSession& session);

}  // namespace redline
