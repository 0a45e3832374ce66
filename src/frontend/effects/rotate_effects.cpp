/*
 * Starts a separate turn for each listed object on enabling and skips empty entries.
 */
#include "frontend/effects/rotate_effects.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace redline {

void RotateEffects::OnEnable() {
    for (const Ref<GameObject>& object : RotateFrom_obj)
        if (object) Tween::RotateZ(*object, 0, kSeconds).SetEase(Ease::InElastic);
}

}  // namespace redline
