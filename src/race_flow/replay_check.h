#pragma once
// A recorded race against the same race run again from its inputs: the check of both bikes at
// every step, the player's path from the launch, the length of the run and every figure of the
// timeslip, all bit for bit. What a leaderboard would run before it believed a time.

#include <cstdint>
#include <optional>
#include <string>

namespace redline {

struct Replay;

struct ReplayDifference {
    std::uint32_t step = 0;  // the first step from the scene load at which the two part
    std::string what;        // what differs there, in a few words
};

// The earliest place where `rerun` is not `recorded`; empty when they agree exactly. A figure is
// placed at the step it was made in (a crossing at the first step that starts past the line), on
// whichever of the two comes first.
[[nodiscard]] std::optional<ReplayDifference> FirstDifference(const Replay& recorded, const Replay& rerun);

}  // namespace redline
