#pragma once
// Runs the tweens, in the tween phase of every frame (after sequences and delayed calls, before
// LateUpdate). Each tween follows its own clock from the moment it was made: game time, which
// stands still at time scale 0, or real time when it ignores the time scale. Its value at a frame
// depends only on how long ago it was made, so a 0.6 s tween made at game time t reaches its end
// in the first frame at or after t + delay + 0.6, however the frames fall.
//
// A "to" tween starts from wherever its target is when its delay is over. A "from" tween puts its
// target at the start value at once, and holds it there through the delay (a close button that
// grows from scale 0 after 2.5 s cannot be hit before that). Tweens go on while their object is
// inactive, and end without a word when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_channel.h"

namespace redline {

class GameObject;

enum class LoopType {
    Restart,   // every cycle runs from start to end
    PingPong,  // odd cycles run back from end to start
};

struct TweenState {
    std::uint64_t id = 0;
    Ref<GameObject> target;
    std::unique_ptr<TweenChannel> channel;
    unsigned axes = 0b111;  // bit i set: axis i is animated
    Vector3 from, to;
    bool hasFrom = false;  // start value given, rather than read when the delay ends
    bool begun = false;
    float duration = 0;  // s
    float delay = 0;     // s
    Ease ease = Ease::OutExpo;
    bool ignoreTimeScale = false;
    int loops = 1;  // cycles; below 1 runs until cancelled
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    double madeAtGameTime = 0, madeAtRealTime = 0;  // s
    bool over = false;                              // finished or cancelled; removed after the pass

    // Writes the eased fraction e (0 at from, 1 at to) to the animated axes.
    void Apply(float e);
};

class TweenSystem : public EngineSystem {
  public:
    [[nodiscard]] static TweenSystem& Current();

    TweenState& Add(GameObject& target, std::unique_ptr<TweenChannel> channel, unsigned axes, Vector3 to,
                    float seconds);
    // Null once the tween is over.
    [[nodiscard]] TweenState* Find(std::uint64_t id);
    void Cancel(std::uint64_t id);
    // Every tween of this object (not of its children).
    void Cancel(const GameObject& target);
    [[nodiscard]] bool IsTweening(const GameObject& target) const;
    [[nodiscard]] std::size_t runningCount() const;

    void OnTweens() override;
    void OnSceneUnloaded(Scene& scene) override;

  private:
    void Step(TweenState& tween);

    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace redline
