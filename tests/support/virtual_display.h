#pragma once
// A display for window tests and benchmarks: the one in $DISPLAY, or an Xvfb this process starts on
// a free display number and stops when it exits.

#include <string>

namespace redline {

// True when a display is there (started if needed); `why` says what failed otherwise.
bool EnsureDisplay(std::string* why);

}  // namespace redline
