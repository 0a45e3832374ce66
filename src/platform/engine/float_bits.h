#pragma once
// A float's bits and back, for comparing and storing floats exactly. std::bit_cast where the
// standard library has it; the browser build's library does not.

#include <cstdint>
#include <cstring>

namespace redline {

[[nodiscard]] inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

[[nodiscard]] inline float FloatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace redline
