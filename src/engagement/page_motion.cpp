/*
 * Plays the shared entrance tweens, cancelling a target's earlier tweens first so that two never
 * drive it together; a null target is ignored.
 */
#include "engagement/page_motion.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace redline::PageMotion {

void SlideIn(const Ref<GameObject>& panel) {
    GameObject* p = panel.get();
    if (!p) return;
    Tween::Cancel(*p);
    // Resets x and z too, which the tween on y does not touch.
    p->transform().SetLocalPosition(Vector3::zero());
    Tween::MoveLocalY(*p, 0, kSlideSeconds).SetFrom(kSlideFrom).SetEase(Ease::Spring);
}

void GrowIn(const Ref<GameObject>& button, float seconds, float delay) {
    GameObject* b = button.get();
    if (!b) return;
    Tween::Cancel(*b);
    b->transform().SetLocalScale(Vector3::one());
    Tween::Scale(*b, Vector3::one(), seconds).SetFrom(Vector3{0, 0, 1}).SetDelay(delay).SetEase(Ease::Spring);
}

}  // namespace redline::PageMotion
