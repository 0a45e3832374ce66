/*
 * Tells whether a window can be opened, and runs one game session in a window between SDL's start
 * and its shutdown.
 */
#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "app/desktop/desktop_session.h"
#include "app/options.h"

namespace redline {

bool DesktopAvailable() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

int RunDesktop(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return 1;
    int code;
    {
        // The inner block ends the session, and with it the window, before SDL_Quit runs.
        DesktopSession session(options, started);
        code = session.Run();
    }
    SDL_Quit();
    return code;
}

}  // namespace redline
