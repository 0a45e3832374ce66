/*
 * Holds the screen's pixel size in two file-wide integers, which SetSize keeps at 1 or more so
 * callers can divide by them.
 */
#include "platform/ui/screen.h"

#include <algorithm>

namespace redline {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    gWidth = std::max(1, widthPixels);
    gHeight = std::max(1, heightPixels);
}

}  // namespace redline
