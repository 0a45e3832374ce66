#pragma once
// Tweens: move, scale, turn or fade an object to a value over a time, with the chain of settings
// in TweenHandle (delay, easing curve, start value, real time, loops, completion call). The
// default curve is Ease::OutExpo. How tweens run is written in tween_system.h.
//
// On interface objects (those with a RectTransform) every move, world or local, moves the anchored
// position.

#include <functional>

#include "platform/engine/math.h"
#include "platform/tween/tween_handle.h"

namespace redline {

class GameObject;

class Tween {
  public:
    static TweenHandle Move(GameObject& object, Vector3 to, float seconds);
    static TweenHandle MoveX(GameObject& object, float to, float seconds);
    static TweenHandle MoveY(GameObject& object, float to, float seconds);
    static TweenHandle MoveZ(GameObject& object, float to, float seconds);
    static TweenHandle MoveLocal(GameObject& object, Vector3 to, float seconds);
    static TweenHandle MoveLocalX(GameObject& object, float to, float seconds);
    static TweenHandle MoveLocalY(GameObject& object, float to, float seconds);
    static TweenHandle MoveLocalZ(GameObject& object, float to, float seconds);

    // Local scale.
    static TweenHandle Scale(GameObject& object, Vector3 to, float seconds);
    static TweenHandle Scale(GameObject& object, float uniformTo, float seconds);
    static TweenHandle ScaleX(GameObject& object, float to, float seconds);
    static TweenHandle ScaleY(GameObject& object, float to, float seconds);

    // Local Euler angles in degrees, each turned the short way round.
    static TweenHandle Rotate(GameObject& object, Vector3 eulerTo, float seconds);
    static TweenHandle RotateX(GameObject& object, float degrees, float seconds);
    static TweenHandle RotateY(GameObject& object, float degrees, float seconds);
    static TweenHandle RotateZ(GameObject& object, float degrees, float seconds);
    // Turns by `degrees` about an axis of the object's own frame, from its rotation now.
    static TweenHandle RotateAround(GameObject& object, Vector3 axis, float degrees, float seconds);

    // The alpha of the object's canvas group, or else of its images and texts. An object with none
    // of them gets an error line and a handle that does nothing.
    static TweenHandle Fade(GameObject& object, float alpha, float seconds);
    // A number from `from` to `to`, handed to `setter` every frame while `owner` lives.
    static TweenHandle Value(GameObject& owner, float from, float to, float seconds,
                             std::function<void(float)> setter);

    // Stops every tween of this object where it stands (not those of its children).
    static void Cancel(GameObject& object);
    [[nodiscard]] static bool IsTweening(GameObject& object);
};

}  // namespace redline
