/*
 * Reads pixels back from OpenGL and reduces them to single numbers that a test can compare with a
 * limit.
 */
#include "support/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "app/gl/gl.h"

namespace redline::testing {

// The break counts a pixel once however many channels differ. A difference equal to the tolerance
// does not count, and pixels beyond the shorter picture are ignored.
int Picture::CountDifferent(const Picture& o, int tolerance) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size() && i + 2 < o.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(rgb[i + c]) - int(o.rgb[i + c])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

double Picture::Contrast() const {
    double sum = 0, sq = 0;
    std::size_t n = rgb.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        double y = 0.3 * rgb[3 * i] + 0.6 * rgb[3 * i + 1] + 0.1 * rgb[3 * i + 2];
        sum += y, sq += y * y;
    }
    double mean = sum / std::max<std::size_t>(n, 1);
    // Rounding can push the variance of a flat picture just below 0, where sqrt would give NaN. An
    // empty picture yields 0.
    return std::sqrt(std::max(0.0, sq / std::max<std::size_t>(n, 1) - mean * mean));
}

int Picture::ColourCount() const {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        colours.insert((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | rgb[i + 2] >> 4);
    return static_cast<int>(colours.size());
}

Picture Picture::ReadFramebuffer(int w, int h) {
    Picture p{w, h, std::vector<unsigned char>(static_cast<std::size_t>(w) * h * 3)};
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL returns the bottom row first, so row y goes to h - 1 - y; the alpha byte is dropped.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                p.rgb[(static_cast<std::size_t>(h - 1 - y) * w + x) * 3 + c] =
                    rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c];
    return p;
}

}  // namespace redline::testing
