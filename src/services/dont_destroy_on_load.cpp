/*
 * Hands its own object to the scene manager as soon as Awake runs.
 */
#include "services/dont_destroy_on_load.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"

namespace redline {

void DontDestroyOnLoad::Awake() {
    SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace redline
