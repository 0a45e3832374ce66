#include "scenes/game_scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/result_scene.h"
#include "scenes/start_scene.h"
#include "scenes/tracks/track_scene.h"

namespace redline {

void RegisterGameScenes(SceneLoader& scenes) {
    scenes.Register("Start", 0, BuildStartScene);
    scenes.Register("Menu", 1, BuildMenuScene);
    scenes.Register("Loading", 2, BuildLoadingScene);
    TrackScene::Register(scenes);
    scenes.Register(kResultSceneName, kResultSceneBuildIndex, BuildResultScene);
}

}  // namespace redline
