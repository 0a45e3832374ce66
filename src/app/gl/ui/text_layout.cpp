/*
 * Turns UTF-8 text into positioned glyph rectangles: Decode yields code points, then Lay cuts them
 * into index ranges, one per line, and walks each range with a pen to place glyphs from the atlas.
 * EndOf reads the caret position back from that result. Nothing is kept between calls.
 */
#include "app/gl/ui/text_layout.h"

#include <algorithm>

namespace redline {

std::vector<std::uint32_t> TextLayout::Decode(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '<') {
            // Only well-formed short tags are dropped; a lone '<' is shown.
            std::size_t close = s.find('>', i);
            std::string_view tag =
                close == std::string_view::npos ? std::string_view() : s.substr(i + 1, close - i - 1);
            // Matching is by prefix, so attributes need no parsing: "color=#fff" passes as
            // "color". Tags of 24 characters or more are shown as text.
            bool isTag =
                !tag.empty() && tag.size() < 24 &&
                (tag.rfind('b', 0) == 0 || tag.rfind("/b", 0) == 0 || tag.rfind('i', 0) == 0 ||
                 tag.rfind("/i", 0) == 0 || tag.rfind("color", 0) == 0 || tag.rfind("/color", 0) == 0 ||
                 tag.rfind("size", 0) == 0 || tag.rfind("/size", 0) == 0);
            if (isTag) {
                i = close + 1;
                continue;
            }
        }
        // The lead byte's high bits give the number of bytes that follow; -1 marks a stray
        // continuation byte or an invalid lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back('?');  // a broken byte sequence
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For the bytes C3 A9, extra is 1: C3 & 1F =
        // 3, then (3 << 6) | 29 gives E9, all in hex.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::vector<PlacedGlyph> TextLayout::Lay(const FontAtlas& font, std::string_view text, float fontSize,
                                         bool bold, TextAnchor anchor, Rect rect, float pixelsPerUnit) {
    std::vector<PlacedGlyph> out;
    if (!font.loaded() || fontSize <= 0) return out;
    int si = FontAtlas::SizeIndexFor(fontSize * pixelsPerUnit);
    float k = fontSize / FontAtlas::BakedSize(si);  // design units per baked pixel
    std::vector<std::uint32_t> cps = Decode(text);
    auto advance = [&](std::uint32_t cp) { return font.Glyph(cp, bold, si).advance * k; };

    // Break into lines: at newlines, and at the last space before the width runs out.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0, lastSpace = std::string::npos;
    float width = 0;
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.emplace_back(start, i);
            start = i + 1, width = 0, lastSpace = std::string::npos;
            continue;
        }
        if (cps[i] == ' ') lastSpace = i;
        width += advance(cps[i]);
        // A break needs a space past the line's start; a single word wider than the rectangle runs
        // over its edge.
        if (width > rect.width + 0.01f && lastSpace != std::string::npos && lastSpace > start) {
            lines.emplace_back(start, lastSpace);
            start = lastSpace + 1, lastSpace = std::string::npos;
            width = 0;
            // The characters after the break move to the new line, so their width is summed again.
            for (std::size_t j = start; j <= i; ++j) width += advance(cps[j]);
        }
    }
    float lineH = font.lineHeight(bold, si) * k, ascent = font.ascent(bold, si) * k;
    float total = lineH * static_cast<float>(lines.size());
    // Anchors count row by row from the top left: 4 is column 1, row 1, the centre.
    int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // For a rectangle from 0 to 100 and two lines of 20, top is 100, 70 or 40.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + total / 2 : rect.yMin() + total;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        auto [a, b] = lines[l];
        float w = 0;
        for (std::size_t i = a; i < b; ++i) w += advance(cps[i]);
        float x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - w / 2 : rect.xMax() - w;
        float baseline = top - ascent - lineH * static_cast<float>(l);
        for (std::size_t i = a; i < b; ++i) {
            const GlyphQuad& g = font.Glyph(cps[i], bold, si);
            // Spaces have no area and only move the pen. Baked offsets run down while the layout
            // runs up, so y1 becomes the lower edge and the v coordinates swap with it.
            if (g.x1 > g.x0)
                out.push_back({x + g.x0 * k, baseline - g.y1 * k, x + g.x1 * k, baseline - g.y0 * k, g.u0,
                               g.v1, g.u1, g.v0});
            x += g.advance * k;
        }
    }
    return out;
}

Vector2 TextLayout::EndOf(const std::vector<PlacedGlyph>& glyphs, Rect rect, TextAnchor anchor,
                          float fontSize) {
    if (glyphs.empty()) {
        int col = static_cast<int>(anchor) % 3;
        float x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x : rect.xMax();
        return {x, rect.center().y - fontSize * 0.35f};
    }
    const PlacedGlyph& g = glyphs.back();
    return {g.x1 + fontSize * 0.05f, g.y0};
}

}  // namespace redline
