#pragma once
// A tween just made, to be set up in a chain:
//   Tween::MoveLocalX(panel, 0, 0.6f).SetEase(Ease::OutBack).SetFrom(1300);
// A handle kept for later refers to its tween while it runs; once the tween is over, setters do
// nothing and IsRunning is false.

#include <cstdint>
#include <functional>

#include "platform/engine/math.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_system.h"

namespace redline {

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Starts from this value, put in place at once: every animated axis takes `value`.
    TweenHandle& SetFrom(float value);
    // The same with one value per axis; axes the tween does not animate are left alone.
    TweenHandle& SetFrom(Vector3 value);
    // Runs in real time: on while the game's time scale is 0.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Runs once the end value is written; not when the tween is cancelled or its object destroyed.
    TweenHandle& SetOnComplete(std::function<void()> call);
    // `cycles` below 1 repeats until cancelled.
    TweenHandle& SetLoops(int cycles, LoopType type = LoopType::Restart);

    [[nodiscard]] bool IsRunning() const;
    void Cancel();
    [[nodiscard]] std::uint64_t id() const { return id_; }

  private:
    [[nodiscard]] TweenState* State() const;
    std::uint64_t id_ = 0;
};

}  // namespace redline
