/*
 * Turns each call into a channel, which reads and writes one value of the object, adds it to the
 * current TweenSystem and returns a handle made from the new tween's id. Moves, scales and Euler
 * turns share Start; turns about an axis, fades and plain numbers build their own channels. Cancel
 * and IsTweening look the system up by pointer instead, and without one there is nothing to stop
 * and nothing running.
 */
#include "platform/tween/tween.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace redline {
namespace {
// One bit for each component, so kAll is 1 + 2 + 4. Channels that carry a single number use kX.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kAll = 7;

// The mask says which components of `to` hold a target. MoveY to 5 passes {0, 5, 0} with kY, and
// the zeros are only filler.
TweenHandle Start(GameObject& object, TweenProperty property, unsigned axes, Vector3 to, float seconds) {
    auto channel = TweenChannels::OfTransform(object, property);
    return TweenHandle(TweenSystem::Current().Add(object, std::move(channel), axes, to, seconds).id);
}
}  // namespace

TweenHandle Tween::Move(GameObject& o, Vector3 to, float s) {
    return Start(o, TweenProperty::Position, kAll, to, s);
}
TweenHandle Tween::MoveX(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::Position, kX, {to, 0, 0}, s);
}
TweenHandle Tween::MoveY(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::Position, kY, {0, to, 0}, s);
}
TweenHandle Tween::MoveZ(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::Position, kZ, {0, 0, to}, s);
}

TweenHandle Tween::MoveLocal(GameObject& o, Vector3 to, float s) {
    return Start(o, TweenProperty::LocalPosition, kAll, to, s);
}
TweenHandle Tween::MoveLocalX(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::LocalPosition, kX, {to, 0, 0}, s);
}
TweenHandle Tween::MoveLocalY(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::LocalPosition, kY, {0, to, 0}, s);
}
TweenHandle Tween::MoveLocalZ(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::LocalPosition, kZ, {0, 0, to}, s);
}

TweenHandle Tween::Scale(GameObject& o, Vector3 to, float s) {
    return Start(o, TweenProperty::LocalScale, kAll, to, s);
}
TweenHandle Tween::Scale(GameObject& o, float to, float s) {
    // One number becomes the same target on all three axes: 1.5 is passed as {1.5, 1.5, 1.5} with
    // kAll.
    return Scale(o, Vector3(to, to, to), s);
}
TweenHandle Tween::ScaleX(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::LocalScale, kX, {to, 0, 0}, s);
}
TweenHandle Tween::ScaleY(GameObject& o, float to, float s) {
    return Start(o, TweenProperty::LocalScale, kY, {0, to, 0}, s);
}

// Euler angles are the one transform property whose channel reports itself as angular, which sets
// these turns apart from moves and scales.
TweenHandle Tween::Rotate(GameObject& o, Vector3 to, float s) {
    return Start(o, TweenProperty::LocalEulerAngles, kAll, to, s);
}
TweenHandle Tween::RotateX(GameObject& o, float deg, float s) {
    return Start(o, TweenProperty::LocalEulerAngles, kX, {deg, 0, 0}, s);
}
TweenHandle Tween::RotateY(GameObject& o, float deg, float s) {
    return Start(o, TweenProperty::LocalEulerAngles, kY, {0, deg, 0}, s);
}
TweenHandle Tween::RotateZ(GameObject& o, float deg, float s) {
    return Start(o, TweenProperty::LocalEulerAngles, kZ, {0, 0, deg}, s);
}

TweenHandle Tween::RotateAround(GameObject& o, Vector3 axis, float degrees, float s) {
    // The target is an angle counted from 0, not an orientation: 90 ends a quarter turn from the
    // rotation the object had at this call, which the channel stores when it is made.
    auto& t = TweenSystem::Current().Add(o, TweenChannels::TurnAbout(o, axis), kX, {degrees, 0, 0}, s);
    return TweenHandle(t.id);
}

TweenHandle Tween::Fade(GameObject& o, float alpha, float s) {
    auto channel = TweenChannels::Alpha(o);
    // Checked before Add, so that a tween without a channel never reaches the system.
    if (!channel) {
        Log::Error("Tween::Fade: \"" + o.name + "\" has no canvas group, image or text to fade");
        return {};
    }
    return TweenHandle(TweenSystem::Current().Add(o, std::move(channel), kX, {alpha, 0, 0}, s).id);
}

TweenHandle Tween::Value(GameObject& owner, float from, float to, float s,
                         std::function<void(float)> setter) {
    auto& t = TweenSystem::Current().Add(owner, TweenChannels::Value(owner, from, std::move(setter)), kX,
                                         {to, 0, 0}, s);
    // The start goes in twice: the channel returns it from Read until the first write, and the
    // handle sets it as the tween's start value.
    return TweenHandle(t.id).SetFrom(from);
}

void Tween::Cancel(GameObject& o) {
    if (auto* system = Engine::current().FindSystem<TweenSystem>()) system->Cancel(o);
}

bool Tween::IsTweening(GameObject& o) {
    auto* system = Engine::current().FindSystem<TweenSystem>();
    return system && system->IsTweening(o);
}

}  // namespace redline
