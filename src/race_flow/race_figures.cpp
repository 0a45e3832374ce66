/*
 * Derives the finish margin from elapsed times and the race clock.
 */
#include "race_flow/race_figures.h"

namespace redline {

std::optional<Margin> MarginOf(const RaceFigures& figures) {
    if (!figures.player.elapsed) return std::nullopt;
    if (figures.opponent.elapsed) return Margin{*figures.opponent.elapsed - *figures.player.elapsed, false};
    // Finish at 10.0, clock at 10.5: at least 0.5 s ahead.
    return Margin{figures.secondsSinceLaunch - *figures.player.elapsed, true};
}

}  // namespace redline
