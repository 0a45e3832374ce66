#include "app/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace redline {

void Mixer::Start(std::uint64_t id, const VoiceSettings& s, double startSeconds) {
    if (!s.clip || !s.clip->hasSamples()) return;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[id];
    v.settings = s;
    double n = static_cast<double>(s.clip->samples().size());
    v.position = std::clamp(startSeconds * s.clip->frequency(), 0.0, n - 1);
    if (s.pitch < 0 && startSeconds <= 0) v.position = n - 1;
    v.gain = 0;
    v.started = false;
}

bool Mixer::Update(std::uint64_t id, const VoiceSettings& s) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    if (s.clip != it->second.settings.clip) return false;
    it->second.settings = s;
    return true;
}

void Mixer::Stop(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

bool Mixer::IsPlaying(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    return voices_.count(id) > 0;
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Mix(float* out, int frames) {
    std::vector<float> mono(static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            const VoiceSettings& s = v.settings;
            const std::vector<float>& data = s.clip->samples();
            const double n = static_cast<double>(data.size());
            float target = s.paused ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
            float from = v.started ? v.gain : target;
            v.started = true;
            if (s.paused) {
                v.gain = 0;
                ++it;
                continue;
            }
            // Clip samples per output sample: pitch by resampling, and the two rates' ratio.
            double step = static_cast<double>(s.pitch) * s.clip->frequency() / outputRate_;
            bool ended = false;
            for (int i = 0; i < frames; ++i) {
                if (v.position < 0 || v.position > n - 1) {
                    if (!s.loop) {
                        ended = true;
                        break;
                    }
                    v.position = std::fmod(v.position, n);
                    if (v.position < 0) v.position += n;
                }
                std::size_t i0 = static_cast<std::size_t>(v.position);
                std::size_t i1 = i0 + 1 < data.size() ? i0 + 1 : (s.loop ? 0 : i0);
                float frac = static_cast<float>(v.position - static_cast<double>(i0));
                float sample = data[i0] + (data[i1] - data[i0]) * frac;
                float g = from + (target - from) * (static_cast<float>(i + 1) / frames);
                mono[static_cast<std::size_t>(i)] += sample * g;
                v.position += step;
            }
            v.gain = target;
            if (ended)
                it = voices_.erase(it);
            else
                ++it;
        }
    }
    for (int i = 0; i < frames; ++i) {
        // Soft limit: quiet sums pass unchanged, loud ones bend instead of clipping.
        float x = mono[static_cast<std::size_t>(i)];
        float y =
            std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
        out[2 * i] = out[2 * i + 1] = y;
    }
}

}  // namespace redline
