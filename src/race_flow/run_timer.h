#pragma once
// Times one bike's run down the strip from samples of the distance it has run: the moments it
// passes 60 ft, the eighth and the quarter mile and the finish line, each interpolated between the
// two samples either side (a physics step apart), and the trap speeds over the 20 m before the
// eighth and the quarter mile. Only the first pass of a mark counts.

#include <array>
#include <optional>

#include "race_flow/race_figures.h"

namespace redline {

class RunTimer {
  public:
    static constexpr float kSixtyFoot = 18.288f;     // m
    static constexpr float kEighthMile = 201.168f;   // m
    static constexpr float kQuarterMile = 402.336f;  // m
    static constexpr float kTrapLength = 20;         // m before the mark

    // `finishDistance`: m from the start line to the finish line.
    explicit RunTimer(float finishDistance = kEighthMile);

    // The bike has run `distance` m past the start line `seconds` after the launch.
    void Sample(float seconds, float distance);

    [[nodiscard]] BikeTimes times() const;

  private:
    enum Mark { SixtyFoot, EighthTrapEntry, EighthMile, QuarterTrapEntry, QuarterMile, Finish, MarkCount };

    [[nodiscard]] std::optional<float> TrapSpeed(Mark entry, Mark mark) const;

    std::array<float, MarkCount> distances_{};
    std::array<std::optional<float>, MarkCount> passed_{};
    std::optional<float> lastSeconds_;
    float lastDistance_ = 0;
};

}  // namespace redline
