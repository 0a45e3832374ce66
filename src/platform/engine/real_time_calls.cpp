/*
 * Holds callbacks with a due time on the unscaled clock until RunDue finds them due.
 */
#include "platform/engine/real_time_calls.h"

#include <algorithm>

#include "platform/engine/time.h"

namespace redline {

void RealTimeCalls::After(double seconds, std::function<void()> call) {
    due_.push_back({Time::unscaledTime() + std::max(0.0, seconds), seq_++, std::move(call)});
}

void RealTimeCalls::RunDue() {
    const double now = Time::unscaledTime();
    std::vector<Due> ready, later;
    for (auto& d : due_) (d.at <= now + 1e-9 ? ready : later).push_back(std::move(d));
    // Stored before any call runs, so a callback may use After without disturbing the loop; even a
    // zero delay waits for the next RunDue.
    due_ = std::move(later);
    std::sort(ready.begin(), ready.end(),
              [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& d : ready) d.call();
}

}  // namespace redline
