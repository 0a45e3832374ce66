#pragma once
// Opens the window's module (app/window_main.h) from the program's own folder.

#include <string>

#include "app/window_main.h"

namespace redline {

using WindowMain = decltype(&redline_window_main);

// The entry point of `fileName` beside the program (found through /proc/self/exe, whatever the
// working folder); null when it cannot be loaded, with `error` naming the file and the reason.
[[nodiscard]] WindowMain LoadWindowMain(const std::string& fileName, std::string& error);

}  // namespace redline
