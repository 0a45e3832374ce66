#pragma once
// The last stage of the mix: a headroom gain, a DC blocker and a look-ahead peak limiter, so the
// sum of every voice reaches the sound card under its ceiling without a flat-topped sample. The
// limiter looks `kLookAhead` ahead: its gain falls smoothly before a peak arrives and comes back
// over `kRelease`; the output is late by that look-ahead.

#include <array>
#include <cstddef>
#include <vector>

namespace redline {

class MasterBus {
  public:
    static constexpr float kCeiling = 0.87f;      // -1.2 dBFS: under -1 dBFS with room to spare
    static constexpr float kHeadroom = 0.5f;      // -6 dB on the sum, so the limiter seldom works
    static constexpr float kDcCutoff = 5;         // Hz
    static constexpr float kRelease = 0.12f;      // s: time constant of the gain coming back
    static constexpr double kLookAhead = 0.0015;  // s

    explicit MasterBus(int rate);

    // Processes interleaved stereo frames in place.
    void Process(float* frames, int count);

  private:
    struct DcBlocker {
        float lastIn = 0, lastOut = 0;
        float Run(float x, float pole);
    };
    // The lowest needed gain over the frames in the window.
    [[nodiscard]] float WindowMinimum() const;

    float dcPole_;
    float releaseStep_;
    std::array<DcBlocker, 2> dc_{};
    // Rings over the look-ahead window (one slot per frame): the frames waiting to go out, the gain
    // each needs, and the held gain after the release, whose running mean is the applied gain.
    std::size_t window_;
    std::vector<std::array<float, 2>> delayed_;
    std::vector<float> needed_;
    std::vector<float> held_;
    double heldSum_;
    float lastHeld_ = 1;
    std::size_t head_ = 0;
    std::size_t sinceNeed_;  // frames since one needed a gain below 1
};

}  // namespace redline
