#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace redline {

// Shows or hides an optional scene object; a reference that is not set is skipped.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace redline
