#include "platform/net/picture.h"

#include <climits>

#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// stb_image 2.27 reads past its buffer on 16-bit PNM files, and no picture we take is one.
#define STBI_NO_PNM
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace redline {
namespace {

// stb_image 2.27 (Debian's) builds a JPEG Huffman table without checking that its 16 code counts
// add up to 256 at most, and writes past the table when they do not. Every table stb could read
// starts right after the bytes FF C4, so each such place is read here as stb would read it, and a
// JPEG with a table that does not fit is refused before stb sees it. Within the data of another
// segment these bytes are rare, and must then also look like a table that does not fit.
bool JpegTablesFit(std::string_view bytes) {
    const auto at = [&](std::size_t i) -> unsigned {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;  // stb reads 0 past the end
    };
    // stb takes the bytes for a JPEG when they open with FF, more FF, D8.
    std::size_t i = 1;
    while (at(0) == 0xFF && i < bytes.size() && at(i) == 0xFF) ++i;
    if (at(0) != 0xFF || at(i) != 0xD8) return true;
    for (std::size_t p = 0; p + 1 < bytes.size(); ++p) {
        if (at(p) != 0xFF || at(p + 1) != 0xC4) continue;
        long left = static_cast<long>(at(p + 2) << 8 | at(p + 3)) - 2;
        std::size_t q = p + 4;
        while (left > 0 && q < bytes.size()) {
            if ((at(q) >> 4) > 1 || (at(q) & 15) > 3) break;  // stb stops at a bad table header
            unsigned codes = 0;
            for (std::size_t k = 1; k <= 16; ++k) codes += at(q + k);
            if (codes > 256) return false;
            left -= 17 + static_cast<long>(codes);
            q += 17 + codes;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const Picture> Picture::Decode(std::string_view bytes, std::string& error, Limits limits) {
    if (bytes.empty()) {
        error = "no bytes";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "too many bytes";
        return nullptr;
    }
    if (!JpegTablesFit(bytes)) {
        error = "not a picture (a JPEG Huffman table of more than 256 codes)";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels is over the limit of " + std::to_string(limits.maxSide) + " a side";
        return nullptr;
    }
    const std::size_t needed = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    if (needed > limits.maxBytes) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels needs more than " +
                std::to_string(limits.maxBytes) + " bytes";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("picture cannot be decoded (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(pixels, pixels + needed);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace redline
