#pragma once
// Numbers read from the profile that index lists or count coins. A foreign or damaged profile can
// hold anything; a value outside the game's range falls back to the nearest valid one, with a log
// line, and the stored value is left as it was.

#include <string_view>

namespace redline {

class ProfileNumbers {
  public:
    ProfileNumbers() = delete;

    // The stored integer (or `def` when absent), limited to [min, max]; logs when it had to limit.
    [[nodiscard]] static int ReadClamped(std::string_view key, int def, int min, int max);
    // TotalMoney, 0 when absent; a negative balance counts as 0.
    [[nodiscard]] static int Money();
};

}  // namespace redline
