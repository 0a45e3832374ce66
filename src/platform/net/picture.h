#pragma once
// Pictures that come from outside (downloaded adverts and tiles): decoded from PNG, JPEG, GIF, BMP
// or TGA bytes into RGBA, after their size has been checked against caps, so that a hostile or
// broken file costs neither a crash nor a large allocation.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace redline {

struct Picture {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel

    struct Limits {
        int maxSide = 4096;                          // pixels, either side
        std::size_t maxBytes = 64u * 1024u * 1024u;  // RGBA bytes after decoding
    };
    // Null with `error` set when the bytes are not a picture or exceed the limits.
    [[nodiscard]] static std::shared_ptr<const Picture> Decode(std::string_view bytes, std::string& error,
                                                               Limits limits);
    [[nodiscard]] static std::shared_ptr<const Picture> Decode(std::string_view bytes, std::string& error) {
        return Decode(bytes, error, Limits{});
    }
};

// A picture as the interface shows it: the whole picture and the point it is placed by.
struct Sprite {
    std::shared_ptr<const Picture> picture;
    Vector2 pivot{0, 0};  // fraction of the picture; (0, 0) is its lower-left corner

    explicit operator bool() const { return picture != nullptr; }
};

}  // namespace redline
