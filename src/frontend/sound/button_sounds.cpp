/*
 * Hooks one click handler onto each button found under the scene's roots at start; buttons created
 * later are not hooked, and a missing source or clip leaves a click silent.
 */
#include "frontend/sound/button_sounds.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

namespace redline {

void ButtonSounds::Start() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    for (const auto& root : scene->roots())
        for (Button* button : root->GetComponentsInChildren<Button>(true))
            button->onClick.AddListener(*this, &ButtonSounds::Play);
}

void ButtonSounds::Play() {
    if (source && click) source->PlayOneShot(click);
}

}  // namespace redline
