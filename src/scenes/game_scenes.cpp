#include "scenes/game_scenes.h"

#include "platform/engine/scene_manager.h"

namespace redline {

void RegisterGameScenes(SceneLoader& scenes) {
    scenes.Register("Start", 0, [](Scene&) {});
}

}  // namespace redline
