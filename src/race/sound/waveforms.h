#pragma once
// Building blocks of the generated sounds: tones, noise, envelopes, filters and seamless loops.
// Everything works on mono float buffers at one sample rate and is deterministic.

#include <cstdint>
#include <vector>

namespace redline::Waveforms {

using Buffer = std::vector<float>;

// Seeded white noise in -1..1.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next();

  private:
    std::uint32_t state_;
};

// One-pole low-pass with `cutoff` Hz, in place.
void LowPass(Buffer& b, float cutoff, int rate);
// One-pole high-pass with `cutoff` Hz, in place.
void HighPass(Buffer& b, float cutoff, int rate);
// Scales so the loudest sample is `peak`.
void Normalize(Buffer& b, float peak);
// Subtracts the mean, so the buffer carries no DC offset.
void RemoveOffset(Buffer& b);
// Soft saturation, keeping -1..1.
void Saturate(Buffer& b, float drive);
// Makes the buffer loop without a click by crossfading its last `fade` samples into its start;
// the result is `fade` samples shorter.
void CrossfadeLoop(Buffer& b, std::size_t fade);
// Attack and release ramps in seconds, so a one-shot starts and ends at silence.
void Fade(Buffer& b, float attack, float release, int rate);
// Adds `src` into `dst` at `offset` samples, times `gain`.
void Mix(Buffer& dst, const Buffer& src, std::size_t offset, float gain);

}  // namespace redline::Waveforms
