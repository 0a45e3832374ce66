#pragma once
// What the game asks of the device it runs on: to quit, to show full screen, to keep the screen
// awake. The game only states its wish here; a windowed run carries it out through its backend
// between frames, and a headless run has nothing to carry out. Also what the device tells: the
// application's identifier (its package name) and the back key.

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/input.h"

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

    // Back to a fresh start (a new run, a test); the identifier stays.
    static void Reset() { State() = {}; }

    // The identifier of the built game package, e.g. "com.example.game" (a build setting).
    static void SetIdentifier(std::string id) {
        IdentifierSource() = nullptr;
        Identifier() = std::move(id);
    }
    // The identifier, read by `read` when first asked for: a run that never asks (a headless race)
    // does not read the build's settings, nor load the address parser their links are checked with.
    static void SetIdentifierSource(std::function<std::string()> read) {
        Identifier().clear();
        IdentifierSource() = std::move(read);
    }
    [[nodiscard]] static const std::string& identifier() {
        if (auto read = std::exchange(IdentifierSource(), nullptr)) Identifier() = read();
        return Identifier();
    }

    // The device's back key went down in this frame (Escape on a keyboard).
    [[nodiscard]] static bool BackKeyDown() { return Input::GetKeyDown(Key::Escape); }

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
    static std::string& Identifier() {
        static std::string id;
        return id;
    }
    static std::function<std::string()>& IdentifierSource() {
        static std::function<std::string()> read;
        return read;
    }
};

}  // namespace redline
