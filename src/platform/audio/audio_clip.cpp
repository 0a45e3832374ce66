/*
 * Builds clips from a bare length, from samples, or from a function that makes the samples later.
 * Sample-based lengths are count divided by rate. The sample accessors go through Made, which runs
 * a deferred maker on first demand; length() does so only when no usable count was announced.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/engine/log.h"

namespace redline {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative lengths.
    if (!(lengthSeconds >= 0) || std::isinf(lengthSeconds)) {
        Log::Error("audio clip \"" + name + "\": length " + std::to_string(lengthSeconds) +
                   " s is not usable; using 0");
        lengthSeconds = 0;
    }
    clip->name_ = std::move(name);
    clip->sound_.length = lengthSeconds;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sound_ = Measure(clip->name_, std::move(samples), sampleRate);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name,
                                                     std::function<std::vector<float>()> make, int sampleRate,
                                                     std::optional<std::size_t> sampleCount) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->make_ = std::move(make);
    clip->makeRate_ = sampleRate;
    clip->makeCount_ = sampleCount;
    if (sampleCount && sampleRate >= 1) {
        // 22050 samples at 44100 Hz announce 0.5 s.
        clip->sound_.length = float(double(*sampleCount) / sampleRate);
        clip->lengthKnown_ = true;
    }
    return clip;
}

AudioClip::Sound AudioClip::Measure(const std::string& name, std::vector<float> samples, int sampleRate) {
    if (sampleRate < 1) {
        Log::Error("audio clip \"" + name + "\": sample rate " + std::to_string(sampleRate) +
                   " Hz is not usable; the clip is silent and empty");
        return {};
    }
    // Braced initializers are evaluated left to right, so size() is read before the vector is
    // moved away.
    return {float(double(samples.size()) / sampleRate), std::move(samples), sampleRate};
}

const AudioClip::Sound& AudioClip::Made() const {
    // Threads that arrive during the first call wait for it to finish. If make_ throws, the flag
    // stays unset and the next caller tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        std::vector<float> samples = make_();
        // Releases whatever the maker captured, as it is not needed again.
        make_ = nullptr;
        if (makeCount_ && samples.size() != *makeCount_) {
            Log::Error("audio clip \"" + name_ + "\": made " + std::to_string(samples.size()) +
                       " samples, not the " + std::to_string(*makeCount_) + " it was announced with");
            // Padding adds zeros, which are silence; either way Measure then arrives at the
            // announced length.
            samples.resize(*makeCount_);
        }
        sound_ = Measure(name_, std::move(samples), makeRate_);
    });
    return sound_;
}

}  // namespace redline
