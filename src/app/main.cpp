/*
 * Parses the command line and chooses between a window and a run without one. A window opens only
 * when a display is available and no headless mode, driver or bot was asked for; otherwise control
 * goes to RunHeadless, after a fallback to a bot race if nothing else was chosen.
 */
#include <cstdlib>
#include <iostream>

#include "app/desktop/desktop_backend.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/session/game_session.h"

int main(int argc, char** argv) {
    using namespace redline;
    ParsedOptions parsed = ParseOptions(argc, argv);
    // Set for --help and --version too, with code 0, so their text goes to stdout.
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return *parsed.exitCode;
    }
    Options o = parsed.options;
    bool wantsBot = o.autoplay || o.campaign || o.matrix;
    if (!o.headless && !o.drive && !wantsBot && DesktopBackend::Available()) {
        DesktopBackend desktop;
        return RunGame(o, desktop);
    }
    if (!o.replayFile.empty()) {
        std::cerr << "redline: --replay plays a replay in a window, and no display was found; "
                     "--headless --verify-replay FILE checks one without\n";
        return 1;
    }
    if (!o.headless && !o.drive && !wantsBot) {
        // No display: the game shows itself as a headless race played by the bot.
        std::cerr << "redline: no display found; playing a headless autoplay race\n";
        o.headless = true;
        o.autoplay = true;
        o.json = true;
    }
    return RunHeadless(o);
}
