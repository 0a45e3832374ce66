#pragma once
// Every random draw of the game goes through here, so `--seed N` repeats a run exactly.

#include <cstdint>

namespace redline {

class Random {
  public:
    static void InitState(std::uint64_t seed);
    // The seed of the last InitState, or the built-in one.
    [[nodiscard]] static std::uint64_t seed();
    // [minInclusive, maxExclusive); returns min when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    [[nodiscard]] static float Range(float min, float max);
    // [0, 1].
    [[nodiscard]] static float value();
};

}  // namespace redline
