#pragma once
// Opening a link outside the game: the user's browser (or the store app for a market link) through
// xdg-open, started directly, without a shell; in the browser build, a new tab (window.open with
// noopener, so the page it opens cannot reach back into the game's). Only https, http and market
// links are opened, and only in the form the address parser (url.h) writes them out again, so a link
// cannot smuggle options or commands in; a link whose form still holds a character a shell reads as
// syntax ($, `, quotes, ;, |, <, >, parentheses, braces, backslashes, !, *) is refused. The sandbox
// setting "links.open" chooses: "browser" hands the link over, anything else (the default, for
// headless runs and tests) only logs and records it.

#include <string>
#include <string_view>
#include <vector>

namespace redline {

class Links {
  public:
    Links() = delete;
    // False, with a log line, for a link that is refused or could not be handed over.
    static bool Open(std::string_view link);
    // Links handed over in this run, in order (the normal form).
    [[nodiscard]] static std::vector<std::string> Opened();
    static void ClearOpened();
};

namespace detail {
// Hands a link in its normal form to the device: xdg-open on the desktop (link_handover.cpp),
// window.open in the browser build. False, with a log line, when it could not.
bool HandOverLink(const std::string& link);
}  // namespace detail

}  // namespace redline
