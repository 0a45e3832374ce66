#include "platform/engine/random.h"

#include <random>

namespace redline {
namespace {
constexpr std::uint64_t kBuiltInSeed = 20261222;
std::uint64_t gSeed = kBuiltInSeed;
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(kBuiltInSeed);
    return gen;
}
// Our own mapping from raw bits, so the draws are the same with every standard library.
double Unit() {
    return double(Generator()() >> 11) * (1.0 / 9007199254740992.0);
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    gSeed = seed;
    Generator().seed(seed);
}

std::uint64_t Random::seed() {
    return gSeed;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Range(float lo, float hi) {
    return static_cast<float>(lo + (hi - lo) * Unit());
}

float Random::value() {
    return static_cast<float>(Unit());
}

}  // namespace redline
