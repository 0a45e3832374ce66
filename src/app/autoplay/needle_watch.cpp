/*
 * Keeps a short history of needle samples and tells from it when the needle meets a mark. Arrival
 * looks for a crossing since the approach began, and failing that projects one from Rate, which
 * may also use samples from before the approach.
 */
#include "app/autoplay/needle_watch.h"

namespace redline {

void NeedleWatch::See(double t, float rpm) {
    samples_.push_back({t, rpm});
    // Keep what the rate needs and the present approach; nothing older.
    std::size_t keep = 0;
    // The front sample goes only if the next one is a full window old too, which leaves Rate a
    // sample to measure from.
    while (keep + 1 < samples_.size() && samples_[keep + 1].t <= t - kRateWindow && keep < approachFrom_)
        ++keep;
    if (keep > 0) {
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(keep));
        approachFrom_ -= keep;
    }
}

void NeedleWatch::Forget() {
    approachFrom_ = samples_.empty() ? 0 : samples_.size() - 1;
}

float NeedleWatch::Rate() const {
    if (samples_.size() < 2) return 0;
    const Sample& last = samples_.back();
    // The newest sample at least a window old.
    for (std::size_t i = samples_.size() - 1; i-- > 0;)
        if (samples_[i].t <= last.t - kRateWindow + 1e-9)
            return static_cast<float>((last.rpm - samples_[i].rpm) / (last.t - samples_[i].t));
    return 0;
}

std::optional<double> NeedleWatch::Arrival(float mark, bool upward) const {
    if (samples_.empty()) return std::nullopt;
    auto beyond = [&](float rpm) { return upward ? rpm >= mark : rpm <= mark; };
    for (std::size_t i = approachFrom_ + 1; i < samples_.size(); ++i) {
        const Sample& a = samples_[i - 1];
        const Sample& b = samples_[i];
        if (beyond(a.rpm) || !beyond(b.rpm)) continue;
        double share = (mark - a.rpm) / (b.rpm - a.rpm);
        return a.t + share * (b.t - a.t);
    }
    const Sample& last = samples_.back();
    if (beyond(last.rpm)) return last.t;  // there since the approach began
    const float rate = Rate();
    if (upward ? rate <= 0 : rate >= 0) return std::nullopt;
    // Falling works alike, as both differences are negative: from 5000 to 4400 at -3000 rpm/s
    // takes 0.2 s.
    return last.t + (mark - last.rpm) / rate;
}

}  // namespace redline
