#pragma once
// Predicts when the rev needle reaches a mark from how it has moved over the last physics steps.
// The engine speed follows its drive (the driven wheel's speed through the gear) a fixed share of
// the way each step, so after a gear change the needle first races up to the drive and then climbs
// with it: a straight line through the needle would promise the mark far too soon. The forecast
// recovers the drive from the needle's steps, fits a straight line through it, and runs the
// needle's lag forward along that line. A big fall of the needle (a gear change) starts afresh.

#include <array>
#include <cstddef>
#include <optional>

#include "race/drivetrain_rules.h"

namespace redline {

class NeedleForecast {
  public:
    // Needle samples: eight steps of drive, 0.16 s at 50 steps a second. The wheel's own wobble
    // after a gear change would mislead a shorter fit, so none is made before the window is full.
    static constexpr std::size_t kWindow = 9;
    static constexpr float kRestartDrop = 500;  // rpm: a fall this big starts a new climb
    static constexpr float kHorizon = 4;        // s: a mark further off is not forecast

    explicit NeedleForecast(float follow = drivetrain::kEngineFollow) : follow_(follow) {}

    // The needle read `rpm` at `seconds`; samples come one physics step apart.
    void Sample(float seconds, float rpm);
    void Reset() { count_ = 0; }

    // rpm/s the drive climbs at; empty until the window is full.
    [[nodiscard]] std::optional<float> driveClimb() const;
    // s after the latest sample at which the needle reaches `rpm`: 0 if it is there already, empty
    // if it will not within the horizon.
    [[nodiscard]] std::optional<float> SecondsTo(float rpm) const;
    [[nodiscard]] std::optional<float> latestSeconds() const;

  private:
    struct Point {
        float seconds;
        float rpm;
    };
    struct Line {
        float at;     // rpm at the latest sample's time
        float slope;  // rpm/s
    };
    [[nodiscard]] const Point& Back(std::size_t stepsAgo) const;
    [[nodiscard]] std::optional<Line> Drive() const;

    float follow_;
    std::array<Point, kWindow> points_{};
    std::size_t next_ = 0;   // slot of the next sample
    std::size_t count_ = 0;  // samples held, up to kWindow
};

}  // namespace redline
