// The desktop backend's events, as SDL delivers them, reaching the engine: keys and controller
// buttons as the game's keys, the full-screen keys as the game's wish, a close as the end.

#include "app/desktop/desktop_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/device/application.h"
#include "platform/engine/engine.h"
#include "support/virtual_display.h"

using namespace redline;

namespace {

SDL_Event KeyEvent(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event ButtonEvent(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event QuitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

TEST(DesktopBackend, EventsBecomeTheGamesKeysAndWishesAndACloseEndsTheRun) {
    std::string why;
    if (!EnsureDisplay(&why)) GTEST_SKIP() << why;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::optional<Key> keyDown;  // down in the next frame
        bool fullScreen;             // the game's wish afterwards
        bool open;                   // PollEvents' answer
    };
    const Case cases[] = {
        {"space", {KeyEvent(SDLK_SPACE, true)}, Key::Space, false, true},
        {"back key", {KeyEvent(SDLK_AC_BACK, true)}, Key::Escape, false, true},
        {"keypad enter", {KeyEvent(SDLK_KP_ENTER, true)}, Key::Return, false, true},
        {"controller A", {ButtonEvent(SDL_CONTROLLER_BUTTON_A)}, Key::Space, false, true},
        {"controller start", {ButtonEvent(SDL_CONTROLLER_BUTTON_START)}, Key::P, false, true},
        {"F11", {KeyEvent(SDLK_F11, true), KeyEvent(SDLK_F11, false)}, std::nullopt, true, true},
        {"Alt+Return", {KeyEvent(SDLK_RETURN, true, KMOD_LALT)}, std::nullopt, true, true},
        {"close after a key", {KeyEvent(SDLK_n, true), QuitEvent()}, Key::N, false, false},
    };
    // Held past the backend, so that its end leaves the display open for the other window tests.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    DesktopBackend backend;
    ASSERT_TRUE(backend.Open({"Redline test", 320, 180, false}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        Engine engine;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window itself sent
        for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1);
        EXPECT_EQ(backend.PollEvents(engine), c.open);
        engine.Frame(1.0 / 60);
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            const Key key = static_cast<Key>(k);
            EXPECT_EQ(engine.input().GetKeyDown(key), c.keyDown == key) << KeyName(key);
        }
        EXPECT_EQ(Application::fullScreen(), c.fullScreen);
    }
    Application::Reset();
}

}  // namespace
