#pragma once
// Our own mixer: voices that each play a mono clip at a volume, pitch (by resampling) and stereo
// place, once or looping, summed into stereo float output through the master bus (headroom, DC
// blocker, limiter). The game thread sets voices; the audio thread calls Mix. Volume changes ramp
// over one output buffer so they never click, and a voice let go fades out instead of stopping.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "app/audio/master_bus.h"
#include "platform/audio/audio_clip.h"

namespace redline {

class Mixer {
  public:
    struct VoiceSettings {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;  // 0..1, the master and group volumes already in
        float pitch = 1;   // playback speed; below 0 runs backwards
        bool loop = false;
        bool paused = false;
        float pan = 0;  // -1 left .. 1 right
    };

    // Without the master bus the output is the plain sum of the voices (for tests of the voices).
    explicit Mixer(int outputRate, bool masterBus = true);

    // Starts (or restarts) voice `id` at `startSeconds` into its clip.
    void Start(std::uint64_t id, const VoiceSettings& settings, double startSeconds);
    // Changes a playing voice's settings; false when there is no such voice (it ended).
    bool Update(std::uint64_t id, const VoiceSettings& settings);
    // Lets voice `id` go: it fades to silence over `seconds` under an id of its own, then ends.
    void Release(std::uint64_t id, double seconds);
    void Stop(std::uint64_t id);
    [[nodiscard]] bool IsPlaying(std::uint64_t id) const;
    // Voices sounding, the fading ones included.
    [[nodiscard]] std::size_t voiceCount() const;
    // Ids of the voices, for the caller to drop those it no longer knows; fading ones are not
    // listed, they end on their own.
    template <class F>
    void ForEachVoice(F&& visit) const {
        std::lock_guard lock(mutex_);
        for (const auto& [id, v] : voices_)
            if (!v.fading) visit(id);
    }

    // Writes `frames` stereo frames (interleaved left, right) into `out`.
    void Mix(float* out, int frames);
    [[nodiscard]] int outputRate() const { return outputRate_; }

  private:
    struct Voice {
        VoiceSettings settings;
        double position = 0;   // samples into the clip
        float gain = 0;        // volume reached at the end of the last buffer
        bool started = false;  // gain ramps from 0 on the first buffer
        bool fading = false;
        float fadeStep = 0;  // gain lost per frame while fading
    };
    // Adds one voice into `out`; false when it has ended.
    bool MixVoice(Voice& v, float* out, int frames) const;

    const int outputRate_;
    mutable std::mutex mutex_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::uint64_t nextFadeId_ = 1;
    std::unique_ptr<MasterBus> bus_;  // audio thread only
};

}  // namespace redline
