#pragma once
// Opening a link outside the game: the user's browser (or the store app for a market link) through
// xdg-open, started directly, without a shell. Only https, http and market links are opened, and
// only in the form libcurl's parser writes them out again, so a link cannot smuggle options or
// commands in; a link whose form still holds a character a shell reads as syntax ($, `, quotes,
// ;, |, <, >, parentheses, braces, backslashes, !, *) is refused. The sandbox setting "links.open" chooses:
// "browser" starts xdg-open, anything else (the default, for headless runs and tests) only logs and records
// the link.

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

}  // namespace redline
