/*
 * Chooses the settings in force by scanning the enabled components on every call, with one static
 * default shared by all callers.
 */
#include "platform/render/render_settings.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace redline {

const RenderSettings& RenderSettings::Current() {
    static const RenderSettings defaults;
    const RenderSettings* found = nullptr;
    Scene* active = SceneManager::GetActiveScene();
    for (RenderSettings* s : GameObject::FindObjectsOfType<RenderSettings>()) {
        if (!s->enabled()) continue;
        if (s->gameObject().scene() == active) return *s;
        // Only the first match outside the active scene is kept.
        if (!found) found = s;
    }
    return found ? *found : defaults;
}

}  // namespace redline
