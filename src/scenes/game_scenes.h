#pragma once

namespace redline {
class SceneLoader;
struct RaceSession;

// Registers every scene of the game with its name and build index; the scenes share `session`,
// which must outlive the engine they run in.
void RegisterGameScenes(SceneLoader& scenes, RaceSession& session);
}  // namespace redline
