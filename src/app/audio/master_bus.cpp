#include "app/audio/master_bus.h"

#include <algorithm>
#include <cmath>

namespace redline {

MasterBus::MasterBus(int rate)
    : dcPole_(std::exp(-6.2831853f * kDcCutoff / static_cast<float>(std::max(rate, 1)))),
      releaseStep_(1 - std::exp(-1 / (kRelease * static_cast<float>(std::max(rate, 1))))),
      window_(static_cast<std::size_t>(std::lround(kLookAhead * std::max(rate, 1))) + 1),
      delayed_(window_, {0, 0}),
      needed_(window_, 1),
      held_(window_, 1),
      heldSum_(static_cast<double>(window_)),
      sinceNeed_(window_) {}

float MasterBus::DcBlocker::Run(float x, float pole) {
    lastOut = x - lastIn + pole * lastOut;
    lastIn = x;
    return lastOut;
}

float MasterBus::WindowMinimum() const {
    // Nearly always nothing in the window needs limiting, and there is nothing to search.
    if (sinceNeed_ >= window_) return 1;
    return *std::min_element(needed_.begin(), needed_.end());
}

void MasterBus::Process(float* frames, int count) {
    for (int i = 0; i < count; ++i) {
        float* f = frames + 2 * i;
        std::array<float, 2> in{dc_[0].Run(f[0] * kHeadroom, dcPole_), dc_[1].Run(f[1] * kHeadroom, dcPole_)};
        const float peak = std::max(std::fabs(in[0]), std::fabs(in[1]));
        const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
        sinceNeed_ = need < 1 ? 0 : sinceNeed_ + 1;
        needed_[head_] = need;
        // Falls at once to what the window needs, comes back slowly; the mean over the window then
        // rounds the fall off, and every frame it covers needs at most that gain.
        const float held = std::min(WindowMinimum(), lastHeld_ + (1 - lastHeld_) * releaseStep_);
        lastHeld_ = held;
        heldSum_ += held - held_[head_];
        held_[head_] = held;
        delayed_[head_] = in;
        head_ = (head_ + 1) % window_;
        const std::array<float, 2>& out = delayed_[head_];  // the oldest frame in the window
        const float gain = static_cast<float>(heldSum_ / static_cast<double>(window_));
        // The clamp only catches rounding in the running sum.
        f[0] = std::clamp(out[0] * gain, -kCeiling, kCeiling);
        f[1] = std::clamp(out[1] * gain, -kCeiling, kCeiling);
    }
}

}  // namespace redline
