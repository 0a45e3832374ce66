#include "race_flow/needle_forecast.h"

namespace redline {

const NeedleForecast::Point& NeedleForecast::Back(std::size_t stepsAgo) const {
    return points_[(next_ + kWindow - 1 - stepsAgo) % kWindow];
}

void NeedleForecast::Sample(float seconds, float rpm) {
    if (count_ > 0 && rpm < Back(0).rpm - kRestartDrop) count_ = 0;
    points_[next_] = {seconds, rpm};
    next_ = (next_ + 1) % kWindow;
    if (count_ < kWindow) ++count_;
}

std::optional<float> NeedleForecast::climb() const {
    if (count_ < 2) return std::nullopt;
    float meanT = 0, meanR = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        meanT += Back(i).seconds;
        meanR += Back(i).rpm;
    }
    meanT /= static_cast<float>(count_);
    meanR /= static_cast<float>(count_);
    float spread = 0, together = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const float dt = Back(i).seconds - meanT;
        spread += dt * dt;
        together += dt * (Back(i).rpm - meanR);
    }
    if (!(spread > 0)) return std::nullopt;
    return together / spread;
}

std::optional<float> NeedleForecast::SecondsTo(float rpm) const {
    if (count_ == 0) return std::nullopt;
    const float now = Back(0).rpm;
    if (now >= rpm) return 0.0f;
    std::optional<float> rate = climb();
    if (!rate || !(*rate > 0)) return std::nullopt;
    return (rpm - now) / *rate;
}

std::optional<float> NeedleForecast::latestSeconds() const {
    if (count_ == 0) return std::nullopt;
    return Back(0).seconds;
}

}  // namespace redline
