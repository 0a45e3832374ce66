#include "frontend/results/coin_sum.h"

#include <limits>
#include <string>

#include "platform/engine/log.h"

namespace redline {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

int Limit(std::int64_t value, std::string_view what) {
    if (value > kMax) {
        Log::Error("------- " + std::string(what) + " " + std::to_string(value) +
                   " passes the coin limit, kept at " + std::to_string(kMax));
        return static_cast<int>(kMax);
    }
    if (value < 0) {
        Log::Error("------- " + std::string(what) + " " + std::to_string(value) +
                   " is negative, counted as 0");
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

int CoinSum::Add(std::int64_t held, std::int64_t gain, std::string_view what) {
    // Each side is limited first, so that neither a huge nor a negative input can wrap the sum.
    std::int64_t a = Limit(held, what);
    std::int64_t b = Limit(gain, what);
    return Limit(a + b, what);
}

int CoinSum::Times(std::int64_t count, std::int64_t each, std::string_view what) {
    std::int64_t n = Limit(count, what);
    std::int64_t e = Limit(each, what);
    // Both are at most 2^31 - 1, so the product fits in 64 bits.
    return Limit(n * e, what);
}

}  // namespace redline
