/*
 * Keeps the latest needle readings in a ring and works out from them when the needle will reach a
 * given speed. Sample fills the ring, Drive inverts the lag and fits a least-squares line, and
 * SecondsTo steps the lag forward along it. Until the ring is full again after a restart, a mark
 * still ahead gets no forecast.
 */
#include "race_flow/needle_forecast.h"

#include <cmath>

namespace redline {

const NeedleForecast::Point& NeedleForecast::Back(std::size_t stepsAgo) const {
    // next_ is the slot after the newest sample; adding kWindow first keeps the unsigned sum from
    // going below zero. With next_ = 2, three steps ago is (2 + 8 - 3) % 9 = slot 7.
    return points_[(next_ + kWindow - 1 - stepsAgo) % kWindow];
}

void NeedleForecast::Sample(float seconds, float rpm) {
    // Only the count is reset: old points stay in the ring, but Drive ignores them until nine new
    // samples have replaced them.
    if (count_ > 0 && rpm < Back(0).rpm - kRestartDrop) count_ = 0;
    points_[next_] = {seconds, rpm};
    next_ = (next_ + 1) % kWindow;
    if (count_ < kWindow) ++count_;
}

// Each step took the needle `follow_` of the way to the drive: drive = (after - kept share) / share.
std::optional<NeedleForecast::Line> NeedleForecast::Drive() const {
    if (count_ < kWindow || !(follow_ > 0)) return std::nullopt;
    const std::size_t n = count_ - 1;
    std::array<Point, kWindow> drive{};
    float meanT = 0, meanR = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& before = Back(i + 1);
        const Point& after = Back(i);
        // With a follow of 0.5, a needle going from 3000 to 3200 was pulled by a drive of (3200 -
        // 1500) / 0.5 = 3400.
        drive[i] = {before.seconds, (after.rpm - (1 - follow_) * before.rpm) / follow_};
        meanT += drive[i].seconds;
        meanR += drive[i].rpm;
    }
    meanT /= static_cast<float>(n);
    meanR /= static_cast<float>(n);
    float spread = 0, together = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float dt = drive[i].seconds - meanT;
        spread += dt * dt;
        together += dt * (drive[i].rpm - meanR);
    }
    if (!(spread > 0)) return std::nullopt;
    const float slope = together / spread;
    return Line{meanR + slope * (Back(0).seconds - meanT), slope};
}

std::optional<float> NeedleForecast::driveClimb() const {
    std::optional<Line> drive = Drive();
    if (!drive) return std::nullopt;
    return drive->slope;
}

std::optional<float> NeedleForecast::SecondsTo(float rpm) const {
    if (count_ == 0) return std::nullopt;
    float needle = Back(0).rpm;
    if (needle >= rpm) return 0.0f;
    std::optional<Line> drive = Drive();
    // After a single sample Back(1) is not a current reading, but Drive is empty then and the step
    // goes unused.
    const float step = Back(0).seconds - Back(1).seconds;
    if (!drive || !(step > 0)) return std::nullopt;
    // Run the lag forward, a step at a time, along the drive's line.
    for (int k = 0; static_cast<float>(k) * step < kHorizon; ++k) {
        const float ahead =
            (1 - follow_) * needle + follow_ * (drive->at + drive->slope * step * static_cast<float>(k));
        // The needle is still below rpm here, so the divisor is positive. The fraction places the
        // crossing within the step: at k = 3, from 4900 to 5000 with a mark of 4950 and 0.02 s
        // steps, the answer is 0.07 s.
        if (ahead >= rpm) return (static_cast<float>(k) + (rpm - needle) / (ahead - needle)) * step;
        needle = ahead;
    }
    return std::nullopt;
}

std::optional<float> NeedleForecast::latestSeconds() const {
    if (count_ == 0) return std::nullopt;
    return Back(0).seconds;
}

}  // namespace redline
