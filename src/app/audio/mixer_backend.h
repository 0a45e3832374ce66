#pragma once
// Makes the mixer follow the audio model: each enabled source is one voice (restarted when its
// Play count changes), each one-shot another; volume, pitch, stereo place, loop, mute and the
// master and group volumes are passed on every frame, and the listener's pause holds every voice.
// A voice whose source went away fades out over a quarter of a second.

#include <cstdint>
#include <unordered_map>

#include "app/audio/mixer.h"
#include "platform/audio/audio_backend.h"

namespace redline {

class MixerBackend : public AudioBackend {
  public:
    explicit MixerBackend(Mixer& mixer) : mixer_(mixer) {}

    void SourceRemoved(AudioSource& source) override;
    void Sync(const std::vector<AudioSource*>& sources, float masterVolume, bool paused) override;

  private:
    struct Tracked {
        std::uint64_t playCount = 0;
        bool playing = false;
        const AudioClip* clip = nullptr;
    };
    Mixer& mixer_;
    std::unordered_map<std::uint64_t, Tracked> sources_;  // by the source's instance id
    std::unordered_map<std::uint64_t, bool> shots_;       // one-shot ids started
};

}  // namespace redline
