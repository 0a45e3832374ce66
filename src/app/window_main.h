#pragma once
// The game in a window behind one C entry point. With shared libraries it is the module
// libredline_window.so, which the program opens only when a window is wanted
// (app/window_module.h): a run without a window then loads neither SDL nor GL. A static program
// links it in.

#include "app/options.h"

namespace redline {

// What the entry returns when no window can open: the program plays as it does without a display.
inline constexpr int kNoWindow = -1;
inline constexpr const char* kWindowMainName = "redline_window_main";

}  // namespace redline

// The run in a window for `options`: its exit code, or kNoWindow.
extern "C" int redline_window_main(const redline::Options* options);
