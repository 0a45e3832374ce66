/*
 * Bakes four glyph sets, regular and bold at two sizes, into one single-channel image and answers
 * glyph and metric queries from tables. Load does the work once: it reads both files, reserves a
 * solid patch, packs each set and converts the packer's records to pen-relative quads. Glyph
 * afterwards only looks up. Layout code checks loaded() first, since a failed Load can leave some
 * tables filled.
 */
#include "app/gl/ui/font_atlas.h"

#include <fstream>
#include <iterator>

#include "platform/engine/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBTT_STATIC
#define STBRP_STATIC
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace redline {
namespace {

// A file that cannot be opened gives an empty vector, which Load takes as failure.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath) {
    std::vector<unsigned char> files[2] = {ReadFile(regularPath), ReadFile(boldPath)};
    for (int i = 0; i < 2; ++i)
        if (files[i].empty()) {
            Log::Error("cannot read the font " + (i ? boldPath : regularPath) + "; text is not drawn");
            return false;
        }
    pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), kSize, kSize, 0, 1, nullptr)) return false;
    // The first texels stay solid for shapes; glyphs pack after them.
    stbrp_rect solid{0, 4, 4, 0, 0, 0};
    // Packed first into an empty atlas, the patch lands at the origin, where solidU() points.
    // stbtt_PackBegin clears the pixels, so the fill has to follow it.
    stbtt_PackFontRangesPackRects(&pack, &solid, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels_[static_cast<std::size_t>(y) * kSize + x] = 255;
    const int count = kLast - kFirst + 1;
    for (int bold = 0; bold < 2; ++bold) {
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, files[bold].data(), stbtt_GetFontOffsetForIndex(files[bold].data(), 0))) {
            Log::Error("the font file " + (bold ? boldPath : regularPath) +
                       " is not a font; text is not drawn");
            stbtt_PackEnd(&pack);
            return false;
        }
        for (int s = 0; s < 2; ++s) {
            float px = BakedSize(s);
            // Small text gains from oversampling; large text has pixels enough of its own.
            stbtt_PackSetOversampling(&pack, s == 0 ? 2 : 1, s == 0 ? 2 : 1);
            // The zeroed entries matter: a character that does not fit keeps zero extent and
            // advance, and text layout then places nothing for it.
            std::vector<stbtt_packedchar> chars(count);
            if (!stbtt_PackFontRange(&pack, files[bold].data(), 0, px, kFirst, count, chars.data()))
                Log::Error("the font atlas is full; some characters are not drawn");
            int slot = Slot(bold, s);
            glyphs_[slot].resize(count);
            for (int c = 0; c < count; ++c) {
                float x = 0, y = 0;
                stbtt_aligned_quad q;
                stbtt_GetPackedQuad(chars.data(), kSize, kSize, c, &x, &y, &q, 0);
                glyphs_[slot][c] = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, chars[c].xadvance};
            }
            int ascent, descent, gap;
            // stb gives the descent as a negative number, so subtracting it adds the depth below
            // the baseline. With no gap, the 28 pixel size gets a line height of 28.
            stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
            float scale = stbtt_ScaleForPixelHeight(&info, px);
            metrics_[slot] = {ascent * scale, (ascent - descent + gap) * scale};
        }
    }
    stbtt_PackEnd(&pack);
    loaded_ = true;
    return true;
}

const GlyphQuad& FontAtlas::Glyph(std::uint32_t cp, bool bold, int sizeIndex) const {
    static const GlyphQuad none{};
    const auto& list = glyphs_[Slot(bold, sizeIndex)];
    if (list.empty()) return none;
    // U+20AC, for example, becomes '?' (63) and reads entry 63 - 32 = 31.
    if (cp < kFirst || cp > kLast) cp = '?';
    return list[cp - kFirst];
}

}  // namespace redline
