#pragma once
// `redline --headless --long-run MINUTES`: the long run's loops on fresh profiles in memory, one
// JSON line per loop and a summary with the checks it makes.

#include <iosfwd>

namespace redline {

struct Options;

class LongRunRunner {
  public:
    static constexpr double kMemoryGrowthBoundKb = 256;  // per loop, after the warm-up
    static constexpr double kFrameBoundMs = 700;

    LongRunRunner() = delete;

    [[nodiscard]] static bool Wants(const Options& options);
    // The process exit code: 0 when every step paid what the game offered (a finished video, a
    // rating in the store, a share, an opened notification: once; anything else nothing), every
    // launch's notification came to the tray and was opened, memory grew within its bound and no
    // frame took longer than its bound; 2 otherwise.
    static int Run(const Options& options, std::ostream& out);
};

}  // namespace redline
