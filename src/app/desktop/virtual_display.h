#pragma once
// A display for the window tests: the one in $DISPLAY, or an Xvfb this test program starts on a
// free display number and stops at its end.

#include <string>

namespace redline::testing {

// True when a display is there (started if needed); `why` says what failed otherwise.
bool EnsureDisplay(std::string* why);

}  // namespace redline::testing
