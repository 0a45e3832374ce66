#pragma once
// What the game asks of the device it runs on: to quit, to show full screen, to keep the screen
// awake. The game only states its wish here; a windowed run carries it out through its backend
// between frames, and a headless run has nothing to carry out.

namespace redline {

class Application {
public:
    static void Quit() { State().quit = true; }
    [[nodiscard]] static bool quitRequested() { return State().quit; }

    static void SetFullScreen(bool on) { State().fullScreen = on; }
    [[nodiscard]] static bool fullScreen() { return State().fullScreen; }

    // The screen never dims or sleeps while set.
    static void SetNeverSleep(bool on) { State().neverSleep = on; }
    [[nodiscard]] static bool neverSleep() { return State().neverSleep; }

    // Back to a fresh start (a new run, a test).
    static void Reset() { State() = {}; }

private:
    struct Wishes {
        bool quit = false;
        bool fullScreen = false;
        bool neverSleep = false;
    };
    static Wishes& State() {
        static Wishes wishes;
        return wishes;
    }
};

}  // namespace redline
