/*
 * Keeps best times in Prefs as whole milliseconds and converts to seconds only at the interface.
 * Offer reads the current record through Of, so a stored value that Of rejects counts as no record
 * and the next valid time overwrites it.
 */
#include "race_flow/best_times.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "race_flow/timeslip_text.h"

namespace redline {

std::string BestTimes::Key(int level, int bike) {
    return "BestTime_" + std::to_string(level) + "_" + std::to_string(bike);
}

std::optional<float> BestTimes::Of(int level, int bike) {
    const std::string key = Key(level, bike);
    if (!Prefs::HasKey(key)) return std::nullopt;
    const int ms = Prefs::GetInt(key, 0);
    if (ms <= 0 || ms > kLongestMs) {
        Log::Error(key + " " + std::to_string(ms) + " ms is not a race time; ignoring it");
        return std::nullopt;
    }
    return static_cast<float>(ms) / 1000.0f;
}

std::optional<float> BestTimes::OfLevel(int level, int bikes) {
    std::optional<float> best;
    for (int bike = 1; bike <= bikes; ++bike)
        if (std::optional<float> t = Of(level, bike); t && (!best || *t < *best)) best = t;
    return best;
}

bool BestTimes::Offer(int level, int bike, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return false;
    const long ms = std::lround(seconds * 1000.0f);
    if (ms <= 0 || ms > kLongestMs) return false;
    std::optional<float> stored = Of(level, bike);
    // Compares in whole milliseconds, so a tie keeps the old time: 10.3912 s offered against a
    // stored 10391 also rounds to 10391 and returns false.
    if (stored && std::lround(*stored * 1000.0f) <= ms) return false;
    Prefs::SetInt(Key(level, bike), static_cast<int>(ms));
    return true;
}

std::string BestTimes::Label(float seconds) {
    return "best " + TimeslipText::Seconds(seconds);
}

}  // namespace redline
