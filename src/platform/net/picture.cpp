#include "platform/net/picture.h"

#include <climits>

#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace redline {

std::shared_ptr<const Picture> Picture::Decode(std::string_view bytes, std::string& error, Limits limits) {
    if (bytes.empty()) {
        error = "no bytes";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "too many bytes";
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
