/*
 * Ties each scene's name and build index to the function that builds it. The start builder needs
 * only the scene, while the menu, loading and result builders also get the race session, which
 * their lambdas hold by reference.
 */
#include "scenes/game_scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/result_scene.h"
#include "scenes/start_scene.h"
#include "scenes/tracks/track_scene.h"

namespace redline {

void RegisterGameScenes(SceneLoader& scenes, RaceSession& session) {
    scenes.Register("Start", 0, BuildStartScene);
    scenes.Register("Menu", 1, [&session](Scene& scene) { BuildMenuScene(scene, session); });
    scenes.Register("Loading", 2, [&session](Scene& scene) { BuildLoadingScene(scene, session); });
    TrackScene::Register(scenes, session);
    scenes.Register(kResultSceneName, ResultSceneBuildIndex(),
                    [&session](Scene& scene) { BuildResultScene(scene, session); });
}

}  // namespace redline
