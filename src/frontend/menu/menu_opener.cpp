#include "frontend/menu/menu_opener.h"

#include "platform/engine/scene_manager.h"
#include "services/ad_manager.h"

namespace redline {

void MenuOpener::Start() {
    // The hub opens the menu itself when it runs.
    if (!AdManager::instance) SceneManager::LoadScene(kMenuBuildIndex);
}

}  // namespace redline
