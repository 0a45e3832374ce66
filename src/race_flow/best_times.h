#pragma once
// The player's best elapsed time for each level and bike, kept in the profile as whole
// milliseconds under "BestTime_<level>_<bike>". A stored value that cannot be a race time reads as
// no time, with a log line.

#include <optional>
#include <string>

namespace redline {

class BestTimes {
  public:
    BestTimes() = delete;

    static constexpr int kLongestMs = 600000;  // a stored time beyond 10 minutes is not a race

    [[nodiscard]] static std::string Key(int level, int bike);
    // s; empty when none is stored.
    [[nodiscard]] static std::optional<float> Of(int level, int bike);
    // The best over bikes 1 to `bikes` on this level.
    [[nodiscard]] static std::optional<float> OfLevel(int level, int bikes);
    // Keeps `seconds` when it beats the stored time or none is stored; true when it was kept.
    static bool Offer(int level, int bike, float seconds);

    // "best 10.391 s"
    [[nodiscard]] static std::string Label(float seconds);
};

}  // namespace redline
