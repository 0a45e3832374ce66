#pragma once
// Predicts when the rev needle reaches a mark from how it has climbed over the last few physics
// steps: the slope of a straight line fitted through them. A big fall of the needle (a gear change,
// the limiter) starts the fit afresh, so the climb of one gear never leaks into the next.

#include <array>
#include <cstddef>
#include <optional>

namespace redline {

class NeedleForecast {
  public:
    static constexpr std::size_t kWindow = 4;   // samples in the fit: 0.06 s at 50 steps a second
    static constexpr float kRestartDrop = 500;  // rpm: a fall this big starts a new climb

    // The needle read `rpm` at `seconds` (any clock that only runs forward).
    void Sample(float seconds, float rpm);
    void Reset() { count_ = 0; }

    // rpm/s over the window; empty until it holds two samples.
    [[nodiscard]] std::optional<float> climb() const;
    // s after the latest sample at which the needle reaches `rpm`: 0 if it is there already, empty
    // if it is below and not climbing.
    [[nodiscard]] std::optional<float> SecondsTo(float rpm) const;
    [[nodiscard]] std::optional<float> latestSeconds() const;

  private:
    struct Point {
        float seconds;
        float rpm;
    };
    [[nodiscard]] const Point& Back(std::size_t stepsAgo) const;

    std::array<Point, kWindow> points_{};
    std::size_t next_ = 0;   // slot of the next sample
    std::size_t count_ = 0;  // samples held, up to kWindow
};

}  // namespace redline
