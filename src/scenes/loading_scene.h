#pragma once

namespace redline {

class Scene;

// The "Loading" scene: the Loading component with its progress bar "FillImage".
void BuildLoadingScene(Scene& scene);

}  // namespace redline
