#include "frame_grabber.h"

#include <SDL.h>

namespace redline::testing {

bool FrameGrabber::Open(int width, int height) {
    // SDL's video stays up for the whole test program: closing the display would unload the GL
    // driver, whose allocations the leak checker could then no longer name.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    return window_.Open("Redline test", width, height, false) && renderer_.Init();
}

Picture FrameGrabber::Grab() {
    int w = window_.width(), h = window_.height();
    renderer_.Draw(w, h);
    Picture p = Picture::ReadFramebuffer(w, h);
    window_.Swap();
    return p;
}

}  // namespace redline::testing
