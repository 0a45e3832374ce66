#pragma once
// A sound asset: a name, a length and, for the desktop mixer, mono samples. Clips are shared by the
// sources that play them and never change once made.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace redline {

class AudioClip {
  public:
    // Known by name and length only: enough to play headless.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds);
    // Mono samples (-1..1) at `sampleRate` Hz; the length follows from them. A rate below 1 gets an
    // error line and a clip without samples.
    [[nodiscard]] static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                                      std::vector<float> samples,
                                                                      int sampleRate);
    // As FromSamples, with the samples made by `make` the first time they are asked for, from any
    // thread: a run without a window never makes the sounds nobody hears. With `sampleCount` the
    // length is known without them (made samples are cut or padded to it, with an error line);
    // without it, asking for the length makes them.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Deferred(
        std::string name, std::function<std::vector<float>()> make, int sampleRate,
        std::optional<std::size_t> sampleCount = std::nullopt);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return lengthKnown_ ? sound_.length : Made().length; }  // s
    [[nodiscard]] bool hasSamples() const { return !Made().samples.empty(); }
    [[nodiscard]] const std::vector<float>& samples() const { return Made().samples; }
    [[nodiscard]] int frequency() const { return Made().frequency; }  // Hz; 0 without samples

  private:
    struct Sound {
        float length = 0;
        std::vector<float> samples;
        int frequency = 0;
    };
    static Sound Measure(const std::string& name, std::vector<float> samples, int sampleRate);

    AudioClip() = default;
    const Sound& Made() const;

    std::string name_;
    mutable Sound sound_;
    mutable std::function<std::vector<float>()> make_;
    int makeRate_ = 0;
    std::optional<std::size_t> makeCount_;
    bool lengthKnown_ = false;
    mutable std::once_flag made_;
};

}  // namespace redline
