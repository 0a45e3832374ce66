#pragma once
// Our own mixer: voices that each play a mono clip at a volume and pitch (by resampling), once or
// looping, summed into stereo float output with a soft limit. The game thread sets voices; the
// audio thread calls Mix. Volume changes ramp over one output buffer so they never click.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/audio/audio_clip.h"

namespace redline {

class Mixer {
  public:
    struct VoiceSettings {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;  // 0..1, the master volume already in
        float pitch = 1;   // playback speed; below 0 runs backwards
        bool loop = false;
        bool paused = false;
    };

    explicit Mixer(int outputRate) : outputRate_(outputRate) {}

    // Starts (or restarts) voice `id` at `startSeconds` into its clip.
    void Start(std::uint64_t id, const VoiceSettings& settings, double startSeconds);
    // Changes a playing voice's settings; false when there is no such voice (it ended).
    bool Update(std::uint64_t id, const VoiceSettings& settings);
    void Stop(std::uint64_t id);
    [[nodiscard]] bool IsPlaying(std::uint64_t id) const;
    [[nodiscard]] std::size_t voiceCount() const;
    // Ids of the voices, for the caller to drop those it no longer knows.
    template <class F>
    void ForEachVoice(F&& visit) const {
        std::lock_guard lock(mutex_);
        for (const auto& [id, v] : voices_) visit(id);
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
    };
    const int outputRate_;
    mutable std::mutex mutex_;
    std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace redline
