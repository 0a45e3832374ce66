#pragma once
// Renders the running engine's scene and interface into a real window, as the game does, and
// reads the picture back, so tests can look at what a player would see.

#include <memory>
#include <vector>

#include "app/desktop/desktop_backend.h"
#include "app/gl/frame_renderer.h"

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
};

class FrameGrabber {
  public:
    // False when no window or GL context can be had.
    bool Open(int width = 640, int height = 360);
    [[nodiscard]] Picture Grab();

  private:
    DesktopBackend backend_;
    FrameRenderer renderer_;  // after the backend: its GL objects go first
};

}  // namespace redline::testing
