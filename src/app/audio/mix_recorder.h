#pragma once
// Records what the sound card would play, in step with the game's frames and without one: the audio
// model's backend that hands the sources to one mixer per track and then mixes exactly the frame's
// real time into the track. A track may hear only some sources (one bike's engine, say). For the
// sound checks of whole races and the mixer's benchmark.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/mixer_backend.h"
#include "platform/audio/audio_backend.h"

namespace redline {

class MixRecorder : public AudioBackend {
  public:
    using Filter = std::function<bool(const AudioSource&)>;

    explicit MixRecorder(int rate);

    // Adds a track that hears the sources `hears` accepts (every source when empty); returns its index.
    int AddTrack(Filter hears = {});
    // The track's interleaved stereo samples so far.
    [[nodiscard]] const std::vector<float>& samples(int track) const { return tracks_[track]->samples; }
    [[nodiscard]] std::size_t framesRecorded() const {
        return tracks_.empty() ? 0 : tracks_[0]->samples.size() / 2;
    }
    [[nodiscard]] int rate() const { return rate_; }

    void SourceRemoved(AudioSource& source) override;
    void Sync(const std::vector<AudioSource*>& sources, float masterVolume, bool paused) override;

  private:
    struct Track {
        explicit Track(int rate, Filter f) : hears(std::move(f)), mixer(rate), backend(mixer) {}
        Filter hears;
        Mixer mixer;
        MixerBackend backend;
        std::vector<float> samples;
    };
    int rate_;
    double owed_ = 0;  // output frames of real time not yet mixed (a fraction of one)
    std::vector<std::unique_ptr<Track>> tracks_;
};

}  // namespace redline
