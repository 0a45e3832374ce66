#pragma once
// The replays a profile keeps: the last race the player finished ("last") and the best run on each
// level with each bike ("best_<level>_<bike>": the fastest elapsed time, the same as BestTimes
// keeps). Each new one replaces the one in its slot, so a profile holds at most one replay per
// level and bike and one more; replays of another program version, which cannot run again here,
// are dropped when the game starts and when one is found.

#include <memory>
#include <string>

namespace redline {

struct Replay;

class ReplayShelf {
  public:
    ReplayShelf() = delete;

    static constexpr const char* kLastSlot = "last";
    [[nodiscard]] static std::string BestSlot(int level, int bike);

    // Into "last", and into its level and bike's best slot when it beats what is there.
    static void Keep(const Replay& replay);
    [[nodiscard]] static std::shared_ptr<const Replay> Last();
    [[nodiscard]] static std::shared_ptr<const Replay> Best(int level, int bike);
    static void DropOtherVersions();
};

}  // namespace redline
