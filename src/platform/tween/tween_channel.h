#pragma once
// What a tween drives: a value of up to three numbers read from and written to its target (a
// transform's position, scale or angles, an alpha, a plain value). The tween writes only the axes
// it animates and leaves the others as it finds them each frame.

#include <functional>
#include <memory>

#include "platform/engine/math.h"

namespace redline {

class GameObject;

class TweenChannel {
  public:
    virtual ~TweenChannel() = default;
    // False once what it drives is gone; the tween then ends without a word.
    [[nodiscard]] virtual bool Alive() const = 0;
    [[nodiscard]] virtual Vector3 Read() const = 0;
    virtual void Write(Vector3 value) = 0;
    // Angles in degrees, which a tween turns the short way round.
    [[nodiscard]] virtual bool angular() const { return false; }
};

enum class TweenProperty {
    Position,       // world position; the anchored position for interface objects
    LocalPosition,  // local position, which is the anchored position for interface objects
    LocalScale,
    LocalEulerAngles,
};

namespace TweenChannels {
[[nodiscard]] std::unique_ptr<TweenChannel> OfTransform(GameObject& target, TweenProperty property);
// Turns by an angle (x of the value, degrees) about `axis` in the object's own frame, measured from
// the rotation it has now.
[[nodiscard]] std::unique_ptr<TweenChannel> TurnAbout(GameObject& target, Vector3 axis);
// The alpha of the object's canvas group, or else of its images and texts; null when it has none.
[[nodiscard]] std::unique_ptr<TweenChannel> Alpha(GameObject& target);
// A plain number handed to `setter`, for as long as `owner` lives.
[[nodiscard]] std::unique_ptr<TweenChannel> Value(GameObject& owner, float start,
                                                  std::function<void(float)> setter);
}  // namespace TweenChannels

}  // namespace redline
