#pragma once
// Writes the window's current picture as a PNG file.

#include <string>

namespace redline {

// Reads the bound framebuffer (width x height) and writes it; false with an error line on failure.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace redline
