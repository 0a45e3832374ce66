// Any bytes as a downloaded picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto picture =
        redline::Picture::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (picture && picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
        __builtin_trap();
    return 0;
}
