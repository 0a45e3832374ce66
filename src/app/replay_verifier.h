#pragma once
// `redline --headless --verify-replay FILE [--json]`: runs the replay again on this program and
// says whether its recorded timeslip is what the race gives, or the first step at which the two
// part. What a leaderboard would run before it trusted a time.

#include <iosfwd>

namespace redline {

struct Options;

class ReplayVerifier {
  public:
    ReplayVerifier() = delete;

    // Exit codes: the record matches; it does not; the file cannot be run here at all.
    static constexpr int kMatches = 0;
    static constexpr int kDiffers = 1;
    static constexpr int kRefused = 2;

    [[nodiscard]] static bool Wants(const Options& options);
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace redline
