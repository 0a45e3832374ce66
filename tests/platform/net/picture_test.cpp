// Pictures from outside are measured before they are decoded: a picture over the size or memory
// limit, or bytes that are no picture, give an error and no allocation.

#include "platform/net/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/engine/content.h"

namespace redline {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first bytes of a PNG whose header claims `w` x `h` pixels; nothing after the header.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    auto be = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    };
    be(13);
    s += "IHDR";
    be(w);
    be(h);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    be(0);  // the checksum is not checked before the size
    return s;
}

TEST(Picture, DecodesToRgbaRowsFromTheTop) {
    std::string error;
    auto picture =
        Picture::Decode(ReadFile(ContentDir() / "remote/Quorvale/pictures/menu_ad_common.png"), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 320);
    ASSERT_EQ(picture->rgba.size(), 640u * 320u * 4u);
    EXPECT_EQ(picture->rgba[3], 255);  // opaque
}

TEST(Picture, RefusesWhatIsNoPictureOrTooLarge) {
    const std::string small = ReadFile(ContentDir() / "remote/Quorvale/pictures/tile_drift_kings.png");
    struct Case {
        const char* name;
        std::string bytes;
        Picture::Limits limits;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", {}, "no bytes"},
        {"text", "<html>not found</html>", {}, "not a picture"},
        {"header over the side limit", PngHeader(5000, 5000), {}, "over the limit"},
        {"side over a low limit", small, {128, 1u << 30}, "over the limit"},
        {"memory over a low limit", small, {4096, 1000}, "needs more than"},
        {"truncated", small.substr(0, 200), {}, "cannot be decoded"},
        // Found by the picture fuzz target: stb_image would write past its table.
        {"JPEG table of more than 256 codes",
         std::string("\xff\xd8\xff\xc4\x00\x40\x00\x72\xff\x01\x00\xfc\xf3\xfe\xe4\xff\xee\x11\x00\x03"
                     "\x11\x00\xff\xd9",
                     24),
         {},
         "Huffman table"},
        // Also found by it: stb_image reads past its buffer on a 16-bit PNM.
        {"PNM",
         std::string("P52\x0b"
                     "1\x0b"
                     "5555@\0\0\0\0@\0\0\0\0",
                     20),
         {},
         "not a picture"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Picture::Decode(c.bytes, error, c.limits), nullptr) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace redline
