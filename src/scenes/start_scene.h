#pragma once

namespace redline {

class Scene;

// The "Start" scene (build index 0): what lives for the whole run starts here, then the menu opens.
void BuildStartScene(Scene& scene);

}  // namespace redline
