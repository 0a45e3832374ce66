/*
 * Keeps the last sample and, for each mark, the time it was first passed. Sample fills these in as
 * the bike moves, and times reads them out, leaving empty what has not been reached.
 */
#include "race_flow/run_timer.h"

namespace redline {

// In the order of the Mark enum, which indexes this array. The trap entries lie at 181.168 m and
// 382.336 m.
RunTimer::RunTimer(float finishDistance)
    : distances_{kSixtyFoot,   kEighthMile - kTrapLength,
                 kEighthMile,  kQuarterMile - kTrapLength,
                 kQuarterMile, finishDistance} {}

void RunTimer::Sample(float seconds, float distance) {
    if (lastSeconds_) {
        const float run = distance - lastDistance_;
        for (int m = 0; m < MarkCount; ++m) {
            if (passed_[m] || distance < distances_[m] || lastDistance_ >= distances_[m]) continue;
            // run > 0 here: the mark lies in [lastDistance_, distance].
            const float share = (distances_[m] - lastDistance_) / run;
            passed_[m] = *lastSeconds_ + share * (seconds - *lastSeconds_);
        }
    } else {
        // A bike that stands on or past a mark at the launch has passed it at once.
        for (int m = 0; m < MarkCount; ++m)
            if (distance >= distances_[m]) passed_[m] = seconds;
    }
    lastSeconds_ = seconds;
    lastDistance_ = distance;
}

std::optional<float> RunTimer::TrapSpeed(Mark entry, Mark mark) const {
    // Both marks get the same time when the first sample is already past them; there is then no
    // speed, rather than a division by zero.
    if (!passed_[entry] || !passed_[mark] || !(*passed_[mark] > *passed_[entry])) return std::nullopt;
    constexpr float kKmhPerMetrePerSecond = 3.6f;
    // 20 m in 0.25 s is 80 m/s, or 288 km/h.
    return kTrapLength / (*passed_[mark] - *passed_[entry]) * kKmhPerMetrePerSecond;
}

BikeTimes RunTimer::times() const {
    BikeTimes t;
    t.sixtyFoot = passed_[SixtyFoot];
    t.eighthMile = passed_[EighthMile];
    t.eighthTrap = TrapSpeed(EighthTrapEntry, EighthMile);
    t.quarterMile = passed_[QuarterMile];
    t.quarterTrap = TrapSpeed(QuarterTrapEntry, QuarterMile);
    t.elapsed = passed_[Finish];
    return t;
}

}  // namespace redline
