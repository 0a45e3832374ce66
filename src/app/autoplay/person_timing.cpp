#include "app/autoplay/person_timing.h"

#include <cmath>
#include <numbers>

namespace redline {
namespace {

constexpr double kHoldMin = 0.060, kHoldMax = 0.110;          // s
constexpr double kReactionMin = 0.150, kReactionMax = 0.250;  // s
constexpr double kReadingMin = 0.6, kReadingMax = 1.5;        // s

}  // namespace

PersonTiming::PersonTiming(std::uint64_t seed, double timingSD) : generator_(seed), timingSD_(timingSD) {}

double PersonTiming::Unit() {
    // Our own mapping from raw bits (as the game's Random): the same draws with every standard library.
    return static_cast<double>(generator_() >> 11) * (1.0 / 9007199254740992.0);
}

double PersonTiming::Between(double lo, double hi) {
    return lo + (hi - lo) * Unit();
}

double PersonTiming::TimingError() {
    // Box-Muller: the library's normal distribution differs between standard libraries.
    const double u = 1 - Unit();  // (0, 1]: the logarithm stays finite
    const double v = Unit();
    return timingSD_ * std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
}

double PersonTiming::KeyHold() {
    return Between(kHoldMin, kHoldMax);
}

double PersonTiming::Reaction() {
    return Between(kReactionMin, kReactionMax);
}

double PersonTiming::ReadingPause() {
    return Between(kReadingMin, kReadingMax);
}

std::uint64_t PersonTiming::Mix(std::uint64_t seed, std::uint64_t salt) {
    // splitmix64's finaliser over both: nearby seeds and salts give unrelated streams.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + salt + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace redline
