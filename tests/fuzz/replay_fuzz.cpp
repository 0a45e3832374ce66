// Any bytes as a replay file: refused with a reason or read, and what is read writes back to the
// same bytes.
// fuzz-links: redline_race_flow

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "race_flow/replay_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using redline::ReplayCodec;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReplayCodec::Decoded decoded = ReplayCodec::Decode(bytes);
    if (!decoded.replay && decoded.error.empty()) __builtin_trap();
    if (decoded.replay && ReplayCodec::Encode(*decoded.replay) != bytes) __builtin_trap();
    return 0;
}
