#pragma once

namespace redline {
class SceneLoader;

// Registers every scene of the game with its name and build index.
void RegisterGameScenes(SceneLoader& scenes);
}  // namespace redline
