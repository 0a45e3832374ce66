// The browser build's side of Links: a new tab of the player's browser (open_link.js beside this
// file), opened with noopener, so that the page it shows cannot reach back into the game's.
#include "platform/device/links.h"
#include "platform/engine/log.h"

extern "C" int redline_open_link(const char* link);

namespace redline::detail {

bool HandOverLink(const std::string& link) {
    if (redline_open_link(link.c_str()) != 0) return true;
    Log::Error("------- OpenURL: this page cannot open a tab for " + link);
    return false;
}

}  // namespace redline::detail
