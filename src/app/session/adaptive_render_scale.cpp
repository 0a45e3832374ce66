#include "app/session/adaptive_render_scale.h"

#include <algorithm>
#include <cmath>

namespace redline {
namespace {

double Median(std::vector<double> v) {
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

constexpr double kLate = 1.2;     // budgets: a window this late at its median is too slow
constexpr double kOnTime = 1.1;   // budgets: at most this late is on time (a display's jitter)
constexpr double kRoom = 0.7;     // budgets of work that leave room to draw more
constexpr double kTarget = 0.85;  // budgets a step down aims for
constexpr float kLargestStepDown = 0.7f, kSmallestStepDown = 0.95f;  // factors of the scale
constexpr int kLongestMemory = 60 * 60;                              // frames: a minute

}  // namespace

AdaptiveRenderScale::AdaptiveRenderScale() : AdaptiveRenderScale(Settings{}) {}

AdaptiveRenderScale::AdaptiveRenderScale(Settings settings)
    : settings_(settings),
      scale_(settings.maxScale),
      lastGood_(settings.maxScale),
      memory_(settings.memoryFrames) {
    work_.reserve(static_cast<std::size_t>(settings_.windowFrames));
    period_.reserve(static_cast<std::size_t>(settings_.windowFrames));
}

void AdaptiveRenderScale::Change(float to) {
    to = std::clamp(to, settings_.minScale, settings_.maxScale);
    if (std::fabs(to - scale_) < 1e-4f) return;
    scale_ = to;
    ++changes_;
}

bool AdaptiveRenderScale::Add(double workMs, double periodMs) {
    work_.push_back(workMs);
    period_.push_back(periodMs);
    if (++tooSlowAge_ >= memory_) tooSlow_ = 2;
    if (static_cast<int>(period_.size()) < settings_.windowFrames) return false;

    // Frames measured at the scale before a change are left behind with their window.
    const double period = Median(period_), work = Median(work_);
    work_.clear();
    period_.clear();
    const float before = scale_;
    const double budget = settings_.budgetMs;
    if (period > kLate * budget) {
        onTime_ = 0;
        tooSlow_ = std::min(tooSlow_, scale_);
        tooSlowAge_ = 0;
        if (probing_) {
            // The step up was one too many: back to where it was on time, and wait longer before
            // the next try each time the same step fails.
            memory_ = std::min(memory_ * 2, kLongestMemory);
            Change(lastGood_);
        } else {
            memory_ = settings_.memoryFrames;
            const auto factor = static_cast<float>(std::sqrt(kTarget * budget / period));
            Change(scale_ * std::clamp(factor, kLargestStepDown, kSmallestStepDown));
        }
        probing_ = false;
    } else if (period <= kOnTime * budget && work < kRoom * budget) {
        probing_ = false;
        onTime_ += settings_.windowFrames;
        const float up = std::min(scale_ + settings_.stepUp, settings_.maxScale);
        if (onTime_ >= settings_.calmFrames && up > scale_ && up < tooSlow_ - 1e-4f) {
            onTime_ = 0;
            lastGood_ = scale_;
            Change(up);
            probing_ = true;
        }
    } else {
        onTime_ = 0;
        probing_ = false;
    }
    return scale_ != before;
}

}  // namespace redline
