#pragma once
// Coin balances are 32-bit in the profile. Sums that would pass the limit stop at it, and a negative
// balance (a damaged or foreign profile) counts as none, each with a log line.

#include <cstdint>
#include <string_view>

namespace redline {

class CoinSum {
  public:
    CoinSum() = delete;

    // `held` + `gain`, limited to 0..INT32_MAX; `what` names the balance in the log line.
    [[nodiscard]] static int Add(std::int64_t held, std::int64_t gain, std::string_view what);
    // `count` × `each`, limited to 0..INT32_MAX.
    [[nodiscard]] static int Times(std::int64_t count, std::int64_t each, std::string_view what);
};

}  // namespace redline
