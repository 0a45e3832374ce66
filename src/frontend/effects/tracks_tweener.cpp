/*
 * Sends each listed object to its recorded resting place with a tween, starting later the further
 * down its list it stands. OnEnable picks the side and the delay, Enter starts the tween and
 * HomeOf supplies the target. Start offsets are measured from that recorded place, not from
 * wherever an interrupted tween left the object.
 */
#include "frontend/effects/tracks_tweener.h"

#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace redline {

// Searches by object identity. The first call for an object records its current local position and
// scale, so it must come before a tween moves the object. The returned reference points into
// homes_ and holds only until a later call adds an entry.
const Trackstweener::Home& Trackstweener::HomeOf(GameObject& object) {
    for (const Home& home : homes_)
        if (home.object.get() == &object) return home;
    homes_.push_back(
        {Ref<GameObject>(object), object.transform().localPosition(), object.transform().localScale()});
    return homes_.back();
}

void Trackstweener::Enter(const Ref<GameObject>& entry, From from, float delaySeconds) {
    if (!entry) return;
    GameObject& object = *entry;
    const Home& home = HomeOf(object);
    const float distance = static_cast<float>(val);
    // A tween left over from an earlier showing would compete with the new one for the same
    // object.
    Tween::Cancel(object);
    // Slides back to `homeValue` along one local axis from `offset` away.
    auto slide = [&](bool alongX, float homeValue, float offset) {
        TweenHandle tween = alongX ? Tween::MoveLocalX(object, homeValue, kSeconds)
                                   : Tween::MoveLocalY(object, homeValue, kSeconds);
        // With an offset of 500 and a home y of 120, the part starts at 620 and ends at 120.
        tween.SetFrom(homeValue + offset).SetDelay(delaySeconds);
    };
    switch (from) {
        case From::Above:
            slide(false, home.position.y, distance);
            break;
        case From::Below:
            slide(false, home.position.y, -distance);
            break;
        case From::Left:
            slide(true, home.position.x, -distance);
            break;
        case From::Right:
            // Uses the fixed distance, so changing `val` does not affect this side.
            slide(true, home.position.x, kRightDistance);
            break;
        case From::Nothing:
            Tween::Scale(object, home.scale, kSeconds)
                .SetFrom(0)
                .SetEase(Ease::OutBack)
                .SetDelay(delaySeconds);
            break;
    }
}

void Trackstweener::OnEnable() {
    // Missing entries keep their place in the stagger. One counter runs over the first two lists,
    // so the parts from the left follow those from above.
    int k = 0;
    // With three entries here the delays are 0, 0.1 and 0.2 s, and the first entry from the left
    // waits 0.3 s.
    for (const auto& entry : movefrom_obj) Enter(entry, From::Above, kStepSeconds * static_cast<float>(k++));
    for (const auto& entry : fromLeft_obj) Enter(entry, From::Left, kStepSeconds * static_cast<float>(k++));
    // The remaining lists count from zero again, so they run alongside the first two.
    for (std::size_t i = 0; i < scalefrom_obj.size(); ++i)
        Enter(scalefrom_obj[i], From::Nothing, kStepSeconds * static_cast<float>(i));
    for (std::size_t i = 0; i < fromDown_obj.size(); ++i)
        Enter(fromDown_obj[i], From::Below, kStepSeconds * static_cast<float>(i));
    for (std::size_t i = 0; i < fromRight_obj.size(); ++i)
        Enter(fromRight_obj[i], From::Right, kRightStepSeconds * static_cast<float>(i));
}

}  // namespace redline
