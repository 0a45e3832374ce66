/*
 * Building blocks for synthesis that change a buffer of float samples in place. The filters keep
 * no state between calls and start from zero, so a sound has to be filtered in one piece and its
 * start includes a short settling phase.
 */
#include "race/sound/waveforms.h"

#include <algorithm>
#include <cmath>

namespace redline::Waveforms {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

float Noise::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of this kind of generator repeat quickly, so the high ones are mixed in. The
    // top 24 bits then fit a float exactly and map to -1 up to just below 1.
    std::uint32_t x = state_ ^ (state_ >> 16);
    x *= 0x7feb352du;
    x ^= x >> 15;
    return static_cast<float>(x >> 8) / 8388608.0f - 1.0f;
}

void LowPass(Buffer& b, float cutoff, int rate) {
    // Share of the remaining gap closed per sample: 2000 Hz at a rate of 22050 gives about 0.43.
    float a = 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    float y = 0;
    for (float& s : b) s = y += a * (s - y);
}

void HighPass(Buffer& b, float cutoff, int rate) {
    float a = 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    float low = 0;
    for (float& s : b) {
        low += a * (s - low);
        s -= low;
    }
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // Silence is left alone, which also avoids dividing by zero.
    if (m < 1e-9f) return;
    for (float& s : b) s *= peak / m;
}

void RemoveOffset(Buffer& b) {
    if (b.empty()) return;
    double sum = 0;
    for (float s : b) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& s : b) s -= mean;
}

void Saturate(Buffer& b, float drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1; `drive` must not be 0.
    float norm = std::tanh(drive);
    for (float& s : b) s = std::tanh(s * drive) / norm;
}

void CrossfadeLoop(Buffer& b, std::size_t fade) {
    if (fade == 0 || b.size() <= 2 * fade) return;
    std::size_t n = b.size() - fade;
    // At i = 0 the result is old sample n, which followed the new last sample n - 1, so the wrap
    // is continuous.
    for (std::size_t i = 0; i < fade; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(fade);
        // Equal-power blend of the tail running into the head.
        b[i] = b[i] * std::sin(t * kTwoPi / 4) + b[n + i] * std::cos(t * kTwoPi / 4);
    }
    b.resize(n);
}

void Fade(Buffer& b, float attack, float release, int rate) {
    std::size_t a = static_cast<std::size_t>(attack * rate), r = static_cast<std::size_t>(release * rate);
    // A zero length skips its loop, so the division never sees a zero.
    for (std::size_t i = 0; i < std::min(a, b.size()); ++i) b[i] *= static_cast<float>(i) / a;
    for (std::size_t i = 0; i < std::min(r, b.size()); ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / r;
}

void Mix(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

}  // namespace redline::Waveforms
