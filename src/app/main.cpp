#include <cstdlib>
#include <iostream>

#include "app/headless_runner.h"
#include "app/options.h"

namespace redline {
// The desktop backend provides the real ones; these weak stand-ins keep a build without it
// headless-only.
__attribute__((weak)) bool DesktopAvailable() { return false; }
__attribute__((weak)) int RunDesktop(const Options&) { return 1; }
}  // namespace redline

int main(int argc, char** argv) {
    using namespace redline;
    ParsedOptions parsed = ParseOptions(argc, argv);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return *parsed.exitCode;
    }
    Options o = parsed.options;
    bool wantsBot = o.autoplay || o.campaign || o.matrix;
    if (!o.headless && !o.drive && !wantsBot && DesktopAvailable()) return RunDesktop(o);
    if (!o.headless && !o.drive && !wantsBot) {
        // No display: the game shows itself as a headless race played by the bot.
        std::cerr << "redline: no display found; playing a headless autoplay race\n";
        o.headless = true;
        o.autoplay = true;
        o.json = true;
    }
    return RunHeadless(o);
}
