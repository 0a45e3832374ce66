#pragma once
// Lays a label's text out in its rectangle: UTF-8 decoded, rich-text tags dropped, words wrapped
// at the rectangle's width, lines aligned by the label's anchor. Coordinates are the element's own
// design units (y up, origin at the pivot), so the placement can carry them to the screen.

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/gl/ui/font_atlas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace redline {

struct PlacedGlyph {
    float x0, y0, x1, y1;  // own design units, y up
    float u0, v0, u1, v1;
};

class TextLayout {
  public:
    // Code points of the text, rich-text tags such as <b> or <color=#fff> left out.
    [[nodiscard]] static std::vector<std::uint32_t> Decode(std::string_view utf8);
    // `pixelsPerUnit`: screen pixels per design unit, to pick the sharper baked size.
    [[nodiscard]] static std::vector<PlacedGlyph> Lay(const FontAtlas& font, std::string_view text,
                                                      float fontSize, bool bold, TextAnchor anchor, Rect rect,
                                                      float pixelsPerUnit);
    // The pen's end after the last character, for the caret of a text field.
    [[nodiscard]] static Vector2 EndOf(const std::vector<PlacedGlyph>& glyphs, Rect rect, TextAnchor anchor,
                                       float fontSize);
};

}  // namespace redline
