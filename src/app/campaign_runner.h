#pragma once
// `redline --headless --campaign --policy perfect|good [--json]`: the career from a fresh profile
// (in memory unless --profile names one), one line per race and a summary.

#include <iosfwd>

namespace redline {

struct Options;

class CampaignRunner {
  public:
    CampaignRunner() = delete;

    [[nodiscard]] static bool Wants(const Options& options);
    // The process exit code: 0 when the last level was won.
    static int Run(const Options& options, std::ostream& out);
};

}  // namespace redline
