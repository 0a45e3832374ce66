// Any bytes as a downloaded picture, decoded under the default caps and under small ones: a
// picture that comes back is whole and within the caps it was decoded under.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/picture.h"

namespace {

void DecodeWithin(std::string_view bytes, redline::Picture::Limits limits) {
    std::string error;
    auto picture = redline::Picture::Decode(bytes, error, limits);
    if (!picture) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return;
    }
    const auto w = static_cast<std::size_t>(picture->width);
    const auto h = static_cast<std::size_t>(picture->height);
    if (picture->width <= 0 || picture->height <= 0 || picture->width > limits.maxSide ||
        picture->height > limits.maxSide || w * h * 4 > limits.maxBytes || picture->rgba.size() != w * h * 4)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecodeWithin(bytes, redline::Picture::Limits{});
    DecodeWithin(bytes, redline::Picture::Limits{.maxSide = 64, .maxBytes = 32u * 64u * 4u});
    return 0;
}
