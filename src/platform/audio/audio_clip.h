#pragma once
// A sound asset: a name, a length and, for the desktop mixer, mono samples. Clips are shared by the
// sources that play them and never change once made.

#include <memory>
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

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }  // s
    [[nodiscard]] bool hasSamples() const { return !samples_.empty(); }
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] int frequency() const { return frequency_; }  // Hz; 0 without samples

  private:
    AudioClip() = default;
    std::string name_;
    float length_ = 0;
    std::vector<float> samples_;
    int frequency_ = 0;
};

}  // namespace redline
