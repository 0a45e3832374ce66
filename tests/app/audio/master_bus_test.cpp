/*
 * Feeds synthetic sines through a fresh MasterBus and measures the result with MixAnalysis,
 * covering sums far above full scale, quiet sounds and a constant offset.
 */
#include "app/audio/master_bus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/audio/mix_analysis.h"

using namespace redline;

namespace {

constexpr int kRate = 44100;

// `seconds` of a stereo sine of `amplitude` on `offset`, run through a fresh bus in buffers of 512.
std::vector<float> ThroughBus(float amplitude, float offset, float hz, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate) * 2);
    for (std::size_t i = 0; i < s.size() / 2; ++i)
        s[2 * i] = s[2 * i + 1] = offset + amplitude * std::sin(6.2831853f * hz * float(i) / kRate);
    MasterBus bus(kRate);
    // `at` counts stereo frames, hence the doubled data offset. The last buffer may be short: one
    // second is 86 buffers of 512 and one of 68.
    for (std::size_t at = 0; at < s.size() / 2; at += 512)
        bus.Process(s.data() + 2 * at, static_cast<int>(std::min<std::size_t>(512, s.size() / 2 - at)));
    return s;
}

TEST(MasterBus, LoudSumsStayUnderTheCeilingWithoutFlatTops) {
    for (float amplitude : {1.8f, 4.0f, 12.0f}) {
        MixFigures f = MixAnalysis::Measure(ThroughBus(amplitude, 0, 110, 1));
        EXPECT_LE(f.peak, MasterBus::kCeiling) << amplitude;
        EXPECT_LT(f.peakDbfs, -1.0) << amplitude;
        EXPECT_EQ(f.clipped, 0u) << amplitude;
        EXPECT_LE(f.longestFlatTop, 2u) << "the limiter lowers the gain, it does not cut the wave";
    }
}

TEST(MasterBus, QuietSoundsPassAtTheHeadroomGainUntouched) {
    std::vector<float> out = ThroughBus(0.5f, 0, 440, 0.5);
    // Measures from 0.4 s to 0.45 s, after the bus has had time to settle. That holds 22 whole
    // periods, so the level is amplitude over the square root of two.
    const std::size_t late = out.size() / 2 - kRate / 10;
    EXPECT_NEAR(MixAnalysis::Level(out, late, kRate / 20), 0.5 * MasterBus::kHeadroom / std::sqrt(2.0), 2e-3);
}

TEST(MasterBus, AnOffsetIsTakenOut) {
    MixFigures f = MixAnalysis::Measure(ThroughBus(0.3f, 0.4f, 200, 2));
    EXPECT_NEAR(f.dcLeft, 0, 0.01);
    std::vector<float> out = ThroughBus(0.3f, 0.4f, 200, 2);
    // kRate floats are half that many stereo frames, so the tail is the last 0.5 s.
    std::vector<float> tail(out.end() - kRate, out.end());
    MixFigures settled = MixAnalysis::Measure(tail);
    EXPECT_NEAR(settled.dcLeft, 0, 1e-3) << "settled within a second";
}

}  // namespace
