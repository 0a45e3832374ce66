#pragma once
// The bot modes of the headless runner: `--autoplay` plays one race and prints its result,
// `--matrix` races the balance table. Both print JSON with --json, a short text otherwise.

#include <iosfwd>

namespace redline {

struct Options;

class AutoplayRunner {
  public:
    AutoplayRunner() = delete;

    // True when the options ask for a bot mode.
    [[nodiscard]] static bool Wants(const Options& options);
    // Runs it; the process exit code.
    static int Run(const Options& options, std::ostream& out);
};

}  // namespace redline
