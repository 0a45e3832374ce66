#pragma once
// DejaVu Sans (regular and bold) rasterised once with stb_truetype into one coverage atlas at two
// pixel sizes, with the metrics text layout needs. Latin-1 is covered; other characters draw as '?'.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace redline {

struct GlyphQuad {
    float x0, y0, x1, y1;  // offsets from the pen at the baseline, pixels of the baked size, y down
    float u0, v0, u1, v1;  // atlas coordinates
    float advance;         // pixels of the baked size
};

class FontAtlas {
  public:
    static constexpr int kSize = 2048;  // atlas width and height, pixels
    static constexpr int kFirst = 32, kLast = 255;
    static constexpr float kSmall = 28, kLarge = 72;  // baked pixel sizes

    // False with an error line when a font file cannot be read; the atlas is then empty.
    bool Load(const std::string& regularPath, const std::string& boldPath);
    [[nodiscard]] bool loaded() const { return loaded_; }

    // The baked size that best serves text drawn `pixels` high.
    [[nodiscard]] static int SizeIndexFor(float pixels) { return pixels > kSmall * 1.3f ? 1 : 0; }
    [[nodiscard]] static float BakedSize(int sizeIndex) { return sizeIndex ? kLarge : kSmall; }
    [[nodiscard]] const GlyphQuad& Glyph(std::uint32_t codepoint, bool bold, int sizeIndex) const;
    // Ascent and line height in pixels of the baked size.
    [[nodiscard]] float ascent(bool bold, int sizeIndex) const {
        return metrics_[Slot(bold, sizeIndex)].ascent;
    }
    [[nodiscard]] float lineHeight(bool bold, int sizeIndex) const {
        return metrics_[Slot(bold, sizeIndex)].line;
    }
    [[nodiscard]] const std::vector<unsigned char>& pixels() const { return pixels_; }
    // A fully covered texel, for solid shapes drawn with the same texture.
    [[nodiscard]] static constexpr float solidU() { return 0.5f / kSize; }

  private:
    static int Slot(bool bold, int sizeIndex) { return (bold ? 2 : 0) + sizeIndex; }
    struct Metrics {
        float ascent = 0, line = 0;
    };
    std::array<std::vector<GlyphQuad>, 4> glyphs_;
    std::array<Metrics, 4> metrics_{};
    std::vector<unsigned char> pixels_;
    bool loaded_ = false;
};

}  // namespace redline
