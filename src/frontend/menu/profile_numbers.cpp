/*
 * Reads profile integers and limits them for use, leaving the stored value untouched.
 */
#include "frontend/menu/profile_numbers.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace redline {

int ProfileNumbers::ReadClamped(std::string_view key, int def, int min, int max) {
    int stored = Prefs::GetInt(key, def);
    // std::clamp needs min <= max, so callers must pass an ordered range. A stored 99 with range
    // 0..31 returns 31 and logs.
    int limited = std::clamp(stored, min, max);
    if (limited != stored)
        Log::Error("------- profile " + std::string(key) + " = " + std::to_string(stored) + " is outside " +
                   std::to_string(min) + ".." + std::to_string(max) + ", using " + std::to_string(limited));
    return limited;
}

int ProfileNumbers::Money() {
    return ReadClamped("TotalMoney", 0, 0, std::numeric_limits<int>::max());
}

}  // namespace redline
