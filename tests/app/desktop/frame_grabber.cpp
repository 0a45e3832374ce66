#include "frame_grabber.h"

namespace redline::testing {

bool FrameGrabber::Open(int width, int height) {
    return backend_.Open({"Redline test", width, height, false}) && renderer_.Init();
}

Picture FrameGrabber::Grab() {
    int w = backend_.width(), h = backend_.height();
    renderer_.Draw(w, h);
    Picture p = Picture::ReadFramebuffer(w, h);
    backend_.Present();
    return p;
}

}  // namespace redline::testing
