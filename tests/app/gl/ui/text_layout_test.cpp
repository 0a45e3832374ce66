/*
 * Checks the path from a UTF-8 string to placed glyphs: decoding, anchoring in a rectangle,
 * wrapping, and the choice of atlas for the size on screen. The layout tests share one font, lay
 * out a text and judge the box around its glyphs or single glyphs, with tolerances in layout units
 * because real glyph shapes leave margins. The y axis grows upwards throughout, so the top of a
 * text is its largest y1.
 */
#include "app/gl/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/gl/ui/font_atlas.h"

using namespace redline;

namespace {

const FontAtlas& Font() {
    // Loaded once, on first use, and shared by the tests. The result of Load is dropped here; the
    // font test asserts loaded() instead.
    static FontAtlas font = [] {
        FontAtlas f;
        f.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return f;
    }();
    return font;
}

struct Box {
    // The bounds start inside out, so the first glyph replaces all four. With no glyphs they stay
    // that way, x0 above x1.
    float x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};
Box BoundsOf(const std::vector<PlacedGlyph>& g) {
    Box b;
    for (const auto& q : g)
        b = {std::min(b.x0, q.x0), std::min(b.y0, q.y0), std::max(b.x1, q.x1), std::max(b.y1, q.y1)};
    return b;
}

TEST(TextLayout, DecodesUtf8DropsRichTextTagsAndMarksBrokenBytes) {
    // C3 B1 holds the bits 00011 and 110001, which make 0xF1; the three bytes E2 82 AC make
    // 0x20AC.
    EXPECT_EQ(TextLayout::Decode("A\xC3\xB1\xE2\x82\xAC"), (std::vector<std::uint32_t>{'A', 0xF1, 0x20AC}));
    EXPECT_EQ(TextLayout::Decode("<b>Hi</b> <color=#ff0>5</color>"),
              (std::vector<std::uint32_t>{'H', 'i', ' ', '5'}));
    EXPECT_EQ(TextLayout::Decode("a < b"), (std::vector<std::uint32_t>{'a', ' ', '<', ' ', 'b'}));
    EXPECT_EQ(TextLayout::Decode("x\xC3"), (std::vector<std::uint32_t>{'x', '?'})) << "cut short";
    // FF can start no UTF-8 sequence, so it becomes one question mark and decoding resumes at the
    // very next byte.
    EXPECT_EQ(TextLayout::Decode("\xFFz"), (std::vector<std::uint32_t>{'?', 'z'}));
}

TEST(TextLayout, TheFontLoadsAndAMissingOneIsReported) {
    ASSERT_TRUE(Font().loaded());
    FontAtlas none;
    EXPECT_FALSE(none.Load("/nonexistent/font.ttf", "/nonexistent/bold.ttf"));
    EXPECT_TRUE(
        TextLayout::Lay(none, "text", 20, false, TextAnchor::MiddleCenter, {0, 0, 100, 50}, 1).empty());
}

TEST(TextLayout, AnchorsPlaceTheTextInsideItsRectangle) {
    // Spans -200 to 200 across and -50 to 50 up, so the centre is the origin and a wrong sign
    // shows up.
    Rect r{-200, -50, 400, 100};
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                   Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::MiddleLeft, 0, 1},
                   Case{TextAnchor::UpperRight, 2, 0}}) {
        Box b = BoundsOf(TextLayout::Lay(Font(), "PERFECT", 30, true, c.anchor, r, 1));
        EXPECT_GE(b.x0, r.xMin() - 1);
        EXPECT_LE(b.x1, r.xMax() + 1);
        EXPECT_GE(b.y0, r.yMin() - 8);  // descenders may reach a little below
        EXPECT_LE(b.y1, r.yMax() + 1);
        if (c.col == 0) {
            EXPECT_NEAR(b.x0, r.xMin(), 4);
        }
        if (c.col == 1) {
            EXPECT_NEAR((b.x0 + b.x1) / 2, r.center().x, 3);
        }
        if (c.col == 2) {
            EXPECT_NEAR(b.x1, r.xMax(), 4);
        }
        if (c.row == 0) {
            EXPECT_GT(b.y1, r.yMax() - 12);
        }
        if (c.row == 1) {
            EXPECT_NEAR((b.y0 + b.y1) / 2, r.center().y, 6);
        }
        if (c.row == 2) {
            EXPECT_LT(b.y0, r.yMin() + 12);
        }
    }
}

TEST(TextLayout, LongTextWrapsAtSpacesWithinTheWidthAndNewlinesBreak) {
    Rect r{0, 0, 220, 400};
    auto glyphs = TextLayout::Lay(Font(), "Watch a video to get double coins now", 24, false,
                                  TextAnchor::UpperLeft, r, 1);
    std::set<int> lines;
    for (const auto& g : glyphs) {
        EXPECT_LE(g.x1, r.xMax() + 1);
        // Glyph bottoms from 370 to just under 380 share band 37, so the set counts the different
        // heights at which glyphs stand.
        lines.insert(static_cast<int>(g.y0 / 10));
    }
    EXPECT_GE(lines.size(), 3u);
    auto two = TextLayout::Lay(Font(), "1st\n2nd", 24, false, TextAnchor::UpperLeft, {0, 0, 1000, 400}, 1);
    // The newline places no glyph, so index 3 is the 2 that starts the second line.
    ASSERT_EQ(two.size(), 6u);
    EXPECT_LT(two[3].y1, two[0].y0) << "the second line sits below the first";
}

TEST(TextLayout, SizeScalesTheTextAndLargeScreenPixelsUseTheSharperAtlas) {
    Rect r{0, 0, 2000, 400};
    Box small = BoundsOf(TextLayout::Lay(Font(), "5000", 20, false, TextAnchor::LowerLeft, r, 1));
    Box big = BoundsOf(TextLayout::Lay(Font(), "5000", 40, false, TextAnchor::LowerLeft, r, 1));
    EXPECT_NEAR((big.x1 - big.x0) / (small.x1 - small.x0), 2, 0.15);
    // The last argument is screen pixels per layout unit: 40 at 3 gives 120 px, at 0.5 only 20 px.
    // A wider u range means the glyph was taken from a larger drawing in the atlas.
    auto fine = TextLayout::Lay(Font(), "5", 40, false, TextAnchor::LowerLeft, r, 3);
    auto coarse = TextLayout::Lay(Font(), "5", 40, false, TextAnchor::LowerLeft, r, 0.5f);
    ASSERT_EQ(fine.size(), 1u);
    ASSERT_EQ(coarse.size(), 1u);
    EXPECT_GT(fine[0].u1 - fine[0].u0, coarse[0].u1 - coarse[0].u0)
        << "120 px text comes from the large bake";
}

}  // namespace
