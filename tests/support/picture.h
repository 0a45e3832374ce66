#pragma once
// A picture read back from a GL framebuffer, and the measures the window tests judge it by.

#include <vector>

namespace redline::testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top to bottom
    // Pixels that differ from `other` by more than `tolerance` in some channel.
    [[nodiscard]] int CountDifferent(const Picture& other, int tolerance = 24) const;
    // Standard deviation of brightness: near 0 for a blank picture.
    [[nodiscard]] double Contrast() const;
    // Distinct colours after rounding each channel to 16 levels.
    [[nodiscard]] int ColourCount() const;

    // The bound framebuffer's `width` x `height` pixels (a GL context must be current).
    [[nodiscard]] static Picture ReadFramebuffer(int width, int height);
};

}  // namespace redline::testing
