/*
 * Keeps a table of voices by id and sums them into a stereo buffer on each Mix call. Start,
 * Update, Release and Stop change the table under the mutex that Mix also holds while it walks the
 * voices, so a change lands between buffers. A released voice moves to a fresh id and fades there,
 * which frees its old id at once for a new Start. Voices that end or fade out are erased by Mix
 * itself.
 */
#include "app/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace redline {
namespace {
// Fading voices live in an id range of their own, so a new voice of the same id cannot cut them.
constexpr std::uint64_t kFadeBit = 1ull << 62;
constexpr float kHalfPi = 1.57079633f;

// The side the voice leans to stays at full level; the other falls away as a cosine.
void PanGains(float pan, float& left, float& right) {
    // At pan 0.5 the right side stays at 1 and the left drops to cos(45°), about 0.71; at 0 both
    // are 1.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    left = p > 0 ? std::cos(p * kHalfPi) : 1.0f;
    right = p < 0 ? std::cos(-p * kHalfPi) : 1.0f;
}
}  // namespace

Mixer::Mixer(int outputRate, bool masterBus)
    : outputRate_(outputRate), bus_(masterBus ? std::make_unique<MasterBus>(outputRate) : nullptr) {}

void Mixer::Start(std::uint64_t id, const VoiceSettings& s, double startSeconds) {
    // A clip without samples leaves any voice already under this id untouched.
    if (!s.clip || !s.clip->hasSamples()) return;
    std::lock_guard lock(mutex_);
    Voice& v = voices_[id];
    v = Voice{};
    v.settings = s;
    double n = static_cast<double>(s.clip->samples().size());
    v.position = std::clamp(startSeconds * s.clip->frequency(), 0.0, n - 1);
    // A backward voice started at zero begins on the last sample, since from sample 0 its first
    // step would leave the clip.
    if (s.pitch < 0 && startSeconds <= 0) v.position = n - 1;
}

bool Mixer::Update(std::uint64_t id, const VoiceSettings& s) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    // Refusing a changed clip keeps the position valid for the clip it was measured in; a new clip
    // needs Start.
    if (it == voices_.end() || it->second.fading) return false;
    if (s.clip != it->second.settings.clip) return false;
    it->second.settings = s;
    return true;
}

void Mixer::Release(std::uint64_t id, double seconds) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.fading) return;
    Voice v = it->second;
    voices_.erase(it);
    // A voice not heard yet, or paused, has nothing to fade.
    if (!v.started || v.settings.paused) return;
    v.fading = true;
    const double frames = std::max(1.0, seconds * outputRate_);
    // The step is sized by the larger of the reached gain and the set volume, so the fade takes at
    // most the given time: gain 0.5 over 480 frames loses about 0.00104 per frame.
    v.fadeStep = static_cast<float>(std::max(v.gain, std::clamp(v.settings.volume, 0.0f, 1.0f)) / frames);
    voices_[kFadeBit | nextFadeId_++] = std::move(v);
}

void Mixer::Stop(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

bool Mixer::IsPlaying(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    return it != voices_.end() && !it->second.fading;
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::MixVoice(Voice& v, float* out, int frames) const {
    const VoiceSettings& s = v.settings;
    const std::vector<float>& data = s.clip->samples();
    const double n = static_cast<double>(data.size());
    float target = s.paused ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    // The first buffer plays at the target volume without a ramp; later ones ramp from the gain
    // last reached.
    float from = v.started ? v.gain : target;
    v.started = true;
    // A paused voice holds its position and drops its gain to zero, so on resuming it ramps up
    // from silence.
    if (s.paused) {
        v.gain = 0;
        return true;
    }
    float left = 1, right = 1;
    PanGains(s.pan, left, right);
    // Clip samples per output sample: pitch by resampling, and the two rates' ratio.
    const double step = static_cast<double>(s.pitch) * s.clip->frequency() / outputRate_;
    float g = from;
    const float ramp = (target - from) / static_cast<float>(std::max(frames, 1));
    for (int i = 0; i < frames; ++i) {
        if (v.position < 0 || v.position > n - 1) {
            if (!s.loop) return false;
            // fmod keeps the sign, hence the added length: with 100 samples, -0.5 becomes 99.5,
            // which blends sample 99 with sample 0.
            v.position = std::fmod(v.position, n);
            if (v.position < 0) v.position += n;
        }
        std::size_t i0 = static_cast<std::size_t>(v.position);
        std::size_t i1 = i0 + 1 < data.size() ? i0 + 1 : (s.loop ? 0 : i0);
        float frac = static_cast<float>(v.position - static_cast<double>(i0));
        float sample = data[i0] + (data[i1] - data[i0]) * frac;
        if (v.fading) {
            g -= v.fadeStep;
            if (g <= 0) return false;
        } else {
            g = from + ramp * static_cast<float>(i + 1);
        }
        out[2 * i] += sample * g * left;
        out[2 * i + 1] += sample * g * right;
        v.position += step;
    }
    v.gain = v.fading ? g : target;
    return true;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (MixVoice(it->second, out, frames))
                ++it;
            else
                it = voices_.erase(it);
        }
    }
    // The bus runs after the lock is released, so its work does not hold up callers changing
    // voices.
    if (bus_) bus_->Process(out, frames);
}

}  // namespace redline
