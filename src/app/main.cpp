/*
 * Turns the parsed command line into one run: a window if one is wanted and opens, otherwise a
 * headless run. The text in why travels from the failed window attempt into the message on stderr.
 */
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/window_main.h"
#ifdef REDLINE_WINDOW_MODULE
#include "app/window_module.h"
#endif

namespace {

using namespace redline;

// The game in a window: its exit code, or kNoWindow with why none opens (a clause of a sentence).
int RunInWindow(const Options& o, std::string& why) {
    // Either variable is enough to go on, so a session with only WAYLAND_DISPLAY set still tries
    // to open a window.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "no display was found";
        return kNoWindow;
    }
#ifdef REDLINE_WINDOW_MODULE
    const WindowMain windowMain = LoadWindowMain(REDLINE_WINDOW_MODULE, why);
    if (!windowMain) return kNoWindow;
#else
    const auto windowMain = &redline_window_main;
#endif
    const int code = windowMain(&o);
    if (code == kNoWindow) why = "no display could be opened";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    ParsedOptions parsed = ParseOptions(argc, argv);
    // An exit code of 0, as for help, sends the message to stdout; any other code sends it to
    // stderr.
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return *parsed.exitCode;
    }
    Options o = parsed.options;
    const bool wantsBot = o.autoplay || o.campaign || o.matrix;
    const bool wantsWindow = !o.headless && !o.drive && !wantsBot;
    std::string why = "this run opens none";
    if (wantsWindow) {
        // Whatever the window returns ends the program, errors included; only kNoWindow falls
        // through to the code below.
        if (const int code = RunInWindow(o, why); code != kNoWindow) return code;
    }
    // This has to come before the fallback, which would otherwise play a bot race in place of the
    // replay asked for.
    if (!o.replayFile.empty()) {
        std::cerr << "redline: --replay plays a replay in a window, and " << why
                  << "; --headless --verify-replay FILE checks one without\n";
        return 1;
    }
    if (wantsWindow) {
        // No window: the game shows itself as a headless race played by the bot.
        std::cerr << "redline: " << why << "; playing a headless autoplay race\n";
        o.headless = true;
        o.autoplay = true;
        o.json = true;
    }
    return RunHeadless(o);
}
