/*
 * Computes percentiles on a sorted copy, so the samples keep their recorded order.
 */
#include "app/session/frame_timer.h"

#include <algorithm>
#include <cmath>

namespace redline {

double FrameTimer::Percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> s = samples_;
    std::sort(s.begin(), s.end());
    // For samples 10, 20, 30, 40 and p 50 the rank is 1.5, halfway between 20 and 30, giving 25.
    double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(s.size() - 1);
    // At p 100 `lo` is the last index, so `hi` is held there too.
    std::size_t lo = static_cast<std::size_t>(std::floor(rank)), hi = std::min(lo + 1, s.size() - 1);
    return s[lo] + (s[hi] - s[lo]) * (rank - static_cast<double>(lo));
}

}  // namespace redline
