#pragma once
// Measures of a recorded mix (interleaved stereo floats): the figures a sound check reads off a
// whole race — peak, clipped samples, DC offset, how alike the two sides are, the note of a stretch
// and how fast the level falls.

#include <cstddef>
#include <optional>
#include <vector>

namespace redline {

struct MixFigures {
    float peak = 0;                  // largest |sample|
    double peakDbfs = -200;          // the peak in dB below full scale
    std::size_t clipped = 0;         // samples at full scale or beyond (|s| >= 0.999)
    double clippedShare = 0;         // clipped / all samples
    std::size_t longestFlatTop = 0;  // longest run of equal samples above half scale, in frames
    double dcLeft = 0, dcRight = 0;  // mean sample of each side
    double sideDifference = 0;       // RMS of left − right over RMS of the mix: 0 when mono
};

namespace MixAnalysis {

[[nodiscard]] MixFigures Measure(const std::vector<float>& stereo);

// The fundamental of frames [begin, begin + count) of one side (0 left, 1 right), searched between
// `lowHz` and `highHz` by the difference function of the stretch; none when it has no clear period.
[[nodiscard]] std::optional<double> Frequency(const std::vector<float>& stereo, int channel, int rate,
                                              std::size_t begin, std::size_t count, double lowHz,
                                              double highHz);

// RMS level of frames [begin, begin + count), both sides together.
[[nodiscard]] double Level(const std::vector<float>& stereo, std::size_t begin, std::size_t count);

}  // namespace MixAnalysis
}  // namespace redline
