/*
 * Measures interleaved stereo samples: one pass gathers peak, clipping, offset and channel
 * difference, while separate functions estimate the pitch and the RMS level of a stretch. They
 * share no state and only read the buffer. Stretches are given in frames, two samples each, and
 * are cut to the buffer's end; a pitch that cannot be found comes back as nullopt, an empty
 * stretch has level 0.
 */
#include "app/audio/mix_analysis.h"

#include <algorithm>
#include <cmath>

namespace redline::MixAnalysis {
namespace {
constexpr float kFullScale = 0.999f;
}

MixFigures Measure(const std::vector<float>& stereo) {
    MixFigures f;
    const std::size_t frames = stereo.size() / 2;
    double sumL = 0, sumR = 0, diff2 = 0, mix2 = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float l = stereo[2 * i], r = stereo[2 * i + 1];
        for (float s : {l, r}) {
            f.peak = std::max(f.peak, std::fabs(s));
            if (std::fabs(s) >= kFullScale) ++f.clipped;
        }
        sumL += l;
        sumR += r;
        diff2 += double(l - r) * (l - r);
        mix2 += 0.5 * (double(l) * l + double(r) * r);
        // Only the left channel is tested, and only above half scale, so silence does not count as
        // a flat top.
        const bool flat = i > 0 && std::fabs(l) > 0.5f && l == stereo[2 * (i - 1)];
        run = flat ? run + 1 : 0;
        // `run` counts repeats, so the first sample is added back: three equal samples give run 2,
        // length 3.
        f.longestFlatTop = std::max(f.longestFlatTop, run + (run > 0 ? 1 : 0));
    }
    if (frames == 0) return f;
    f.peakDbfs = f.peak > 0 ? 20 * std::log10(f.peak) : -200;
    f.clippedShare = double(f.clipped) / double(stereo.size());
    f.dcLeft = sumL / double(frames);
    f.dcRight = sumR / double(frames);
    // 0 for identical channels, about 1.41 with one channel silent, 2 for opposite ones.
    f.sideDifference = mix2 > 0 ? std::sqrt(diff2 / mix2) : 0;
    return f;
}

std::optional<double> Frequency(const std::vector<float>& stereo, int channel, int rate, std::size_t begin,
                                std::size_t count, double lowHz, double highHz) {
    const std::size_t frames = stereo.size() / 2;
    if (begin >= frames || rate <= 0 || lowHz <= 0 || highHz <= lowHz) return std::nullopt;
    count = std::min(count, frames - begin);
    const auto minLag = static_cast<std::size_t>(rate / highHz);
    const auto maxLag = static_cast<std::size_t>(rate / lowHz);
    // Guarantees that i + lag stays inside the stretch and that at least maxLag pairs are
    // compared. At 44100 Hz, a 50 Hz floor gives maxLag 882 and needs 1764 frames.
    if (minLag < 1 || 2 * maxLag > count) return std::nullopt;
    auto at = [&](std::size_t i) { return double(stereo[2 * (begin + i) + std::size_t(channel)]); };
    // Cumulative mean normalised difference (as in YIN): the first lag that dips well under the
    // average is the period, so a strong harmonic does not pass for the note.
    const std::size_t span = count - maxLag;
    std::vector<double> d(maxLag + 1, 0);
    for (std::size_t lag = 1; lag <= maxLag; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < span; ++i) {
            const double x = at(i) - at(i + lag);
            sum += x * x;
        }
        d[lag] = sum;
    }
    std::vector<double> norm(maxLag + 1, 1);
    double running = 0;
    // Starts at lag 1, not minLag, because the running mean needs the short lags too. Silence
    // leaves 1 everywhere, so no pitch is found.
    for (std::size_t lag = 1; lag <= maxLag; ++lag) {
        running += d[lag];
        norm[lag] = running > 0 ? d[lag] * double(lag) / running : 1;
    }
    std::size_t best = 0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        if (norm[lag] < 0.2) {
            while (lag + 1 <= maxLag && norm[lag + 1] < norm[lag]) ++lag;
            best = lag;
            break;
        }
    }
    if (best == 0) return std::nullopt;
    // Between samples: the vertex of the parabola through the dip and its neighbours.
    double shift = 0;
    // Both neighbours must exist within the searched lags. Values 0.3, 0.1, 0.2 shift the period
    // by 0.17 towards the lower neighbour.
    if (best > minLag && best < maxLag) {
        const double a = norm[best - 1], b = norm[best], c = norm[best + 1];
        const double den = a - 2 * b + c;
        if (den > 0) shift = 0.5 * (a - c) / den;
    }
    return double(rate) / (double(best) + shift);
}

double Level(const std::vector<float>& stereo, std::size_t begin, std::size_t count) {
    const std::size_t frames = stereo.size() / 2;
    if (begin >= frames) return 0;
    count = std::min(count, frames - begin);
    if (count == 0) return 0;
    double sum = 0;
    for (std::size_t i = begin; i < begin + count; ++i)
        sum += 0.5 * (double(stereo[2 * i]) * stereo[2 * i] + double(stereo[2 * i + 1]) * stereo[2 * i + 1]);
    return std::sqrt(sum / double(count));
}

}  // namespace redline::MixAnalysis
