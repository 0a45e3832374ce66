#pragma once
// Entry points of the desktop backend, called by main().

namespace redline {

struct Options;

// True when a window can be opened (a display is there and SDL's video starts).
[[nodiscard]] bool DesktopAvailable();
// The game in a window with sound until the window closes or the game quits; with
// `--screenshot FILE` it writes one frame as PNG after `--frames` frames and exits.
int RunDesktop(const Options& options);

}  // namespace redline
