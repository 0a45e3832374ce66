/*
 * Runs the game on a desktop backend, built only after the availability check passes.
 */
#include "app/window_main.h"

#include "app/desktop/desktop_backend.h"
#include "app/session/game_session.h"

extern "C" int redline_window_main(const redline::Options* options) {
    using namespace redline;
    if (!DesktopBackend::Available()) return kNoWindow;
    DesktopBackend desktop;
    // `options` must not be null here; `desktop` is destroyed after RunGame returns.
    return RunGame(*options, desktop);
}
