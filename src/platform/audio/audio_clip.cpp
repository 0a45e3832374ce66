#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/engine/log.h"

namespace redline {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    if (!(lengthSeconds >= 0) || std::isinf(lengthSeconds)) {
        Log::Error("audio clip \"" + name + "\": length " + std::to_string(lengthSeconds) +
                   " s is not usable; using 0");
        lengthSeconds = 0;
    }
    clip->name_ = std::move(name);
    clip->length_ = lengthSeconds;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    if (sampleRate < 1) {
        Log::Error("audio clip \"" + clip->name_ + "\": sample rate " + std::to_string(sampleRate) +
                   " Hz is not usable; the clip is silent and empty");
        return clip;
    }
    clip->frequency_ = sampleRate;
    clip->length_ = float(double(samples.size()) / sampleRate);
    clip->samples_ = std::move(samples);
    return clip;
}

}  // namespace redline
