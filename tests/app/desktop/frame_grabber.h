#pragma once
// Renders the running engine's scene and interface into a real window, as the game does, and
// reads the picture back, so tests can look at what a player would see.

#include "app/desktop/window.h"
#include "app/gl/frame_renderer.h"
#include "support/picture.h"

namespace redline::testing {

class FrameGrabber {
  public:
    // False when no window or GL context can be had.
    bool Open(int width = 640, int height = 360);
    [[nodiscard]] Picture Grab();

  private:
    Window window_;
    FrameRenderer renderer_;  // after the window: its GL objects go first
};

}  // namespace redline::testing
