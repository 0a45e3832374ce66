#include "frontend/effects/ui_scale_effect.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace redline {

void UIScaleEffect::OnEnable() {
    if (AllChilds) {
        ScaleObjs.clear();
        for (Transform* child : transform().children()) ScaleObjs.emplace_back(&child->gameObject());
    }
    // A showing that comes before the pops of the last one are due starts them afresh.
    CancelInvoke("Pop");
    for (std::size_t k = 0; k < ScaleObjs.size(); ++k) {
        const Ref<GameObject>& object = ScaleObjs[k];
        if (!object) continue;
        Tween::Cancel(*object);
        object->transform().SetLocalScale(Vector3::one() * (FromBig ? 1.0f : 0.0f));
        float delay = kDelaySeconds + (UseDealy ? kStaggerSeconds * static_cast<float>(k) : 0.0f);
        // The pop takes its start size when it begins, so the object keeps the size set above until then.
        Invoke("Pop", delay, [this, object] { Pop(object); });
    }
}

void UIScaleEffect::Pop(const Ref<GameObject>& object) {
    if (!object) return;
    Tween::Scale(*object, 1.0f, kSeconds).SetFrom(FromBig ? 2.0f : 0.0f).SetEase(Ease::OutBack);
}

}  // namespace redline
