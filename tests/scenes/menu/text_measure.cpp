/*
 * Adds up glyph advances and kerning, read with stb_truetype, to get the width of a line of text.
 * FontOf loads both faces on the first call and keeps them for the whole run; a face that failed
 * to load makes TextWidth return -1.
 */
#include "scenes/menu/text_measure.h"

#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace redline::testing {
namespace {

struct Font {
    // Must live as long as `info`, which points into these bytes instead of copying them.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    explicit Font(const char* path) {
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), {});
        ok = !data.empty() && stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    }
};

const Font& FontOf(bool bold) {
    static const Font regular("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    static const Font heavy("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return bold ? heavy : regular;
}

}  // namespace

float TextWidth(std::string_view text, int fontSize, bool bold) {
    const Font& font = FontOf(bold);
    if (!font.ok) return -1;
    // The em square maps to the font size: the larger of the usual two readings of a size.
    float scale = stbtt_ScaleForMappingEmToPixels(&font.info, static_cast<float>(fontSize));
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        // Each byte is taken as one code point; the cast keeps bytes above 127 from turning
        // negative.
        stbtt_GetCodepointHMetrics(&font.info, static_cast<unsigned char>(text[i]), &advance, &bearing);
        width += advance * scale;
        // The last character has no neighbour to kern with.
        if (i + 1 < text.size())
            width += scale * stbtt_GetCodepointKernAdvance(&font.info, static_cast<unsigned char>(text[i]),
                                                           static_cast<unsigned char>(text[i + 1]));
    }
    return width;
}

}  // namespace redline::testing
