// Reads a raw recording of the mix (interleaved stereo 32-bit floats, as SDL's disk audio driver
// writes the device the game opens) and prints its figures: peak, clipped samples, DC offset, how
// far the sides differ, and every sudden fall of the level (a cut rather than a fade).
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/mix.raw build/redline ...
//   build/mix_report /tmp/mix.raw [rate]

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/audio/mix_analysis.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: mix_report FILE.raw [rate]\n";
        return 2;
    }
    const int rate = argc > 2 ? std::stoi(argv[2]) : 44100;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "mix_report: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<float> s;
    float x;
    while (in.read(reinterpret_cast<char*>(&x), sizeof x)) s.push_back(x);
    const redline::MixFigures f = redline::MixAnalysis::Measure(s);
    std::printf("%.2f s; peak %.4f (%.2f dBFS); clipped %zu (%.4f %%); longest flat top %zu frames\n",
                double(s.size() / 2) / rate, f.peak, f.peakDbfs, f.clipped, 100 * f.clippedShare,
                f.longestFlatTop);
    std::printf("DC offset left %+.5f right %+.5f; sides differ by %.3f of the level\n", f.dcLeft, f.dcRight,
                f.sideDifference);
    // A fall from a window above -30 dBFS to silence within 20 ms is a cut.
    const std::size_t window = static_cast<std::size_t>(rate / 100);
    double last = 0;
    for (std::size_t at = 0; at + window <= s.size() / 2; at += window) {
        const double level = redline::MixAnalysis::Level(s, at, window);
        if (last > 0.03 && level < last * 0.05)
            std::printf("cut at %.2f s: %.1f dB to %.1f dB in 10 ms\n", double(at) / rate,
                        20 * std::log10(last), level > 0 ? 20 * std::log10(level) : -200.0);
        last = level;
    }
    return 0;
}
