#include "scenes/game_scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenes/result_scene.h"

namespace redline {

void RegisterGameScenes(SceneLoader& scenes) {
    scenes.Register("Start", 0, [](Scene&) {});
    scenes.Register(kResultSceneName, kResultSceneBuildIndex, BuildResultScene);
}

}  // namespace redline
