#pragma once
// What a windowed run needs from the machine it runs on: a surface with a GL context, the player's
// input, the swap, a sound device and the frame pacing. The desktop implements it with SDL2; a
// browser build implements it with a canvas, browser audio and the browser's frame callback. The
// session above it (app/session/) is the same for both.

#include <filesystem>
#include <functional>
#include <string>

namespace redline {

class Engine;
class Mixer;

class Backend {
  public:
    struct SurfaceSettings {
        std::string title;
        int width = 1280;  // px, a hint where the surface's size is not ours to choose
        int height = 720;  // px
        bool fullscreen = false;
    };

    Backend() = default;
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The window or canvas with a current GL context. False with an error line when there is none.
    virtual bool Open(const SurfaceSettings& settings) = 0;
    // Size of the drawable surface in pixels (it may differ from the window size on dense screens).
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;

    // This frame's keys, pointers, touches and controller buttons into `engine`'s input; false when
    // the player closed the window.
    virtual bool PollEvents(Engine& engine) = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;

    virtual void SetFullScreen(bool on) = 0;
    [[nodiscard]] virtual bool fullScreen() const = 0;
    // Keeps the screen from dimming or sleeping while on.
    virtual void SetNeverSleep(bool on) = 0;

    // Starts the sound device; the mixer it plays, or null when there is no sound (the game then
    // runs silent). The mixer lives as long as the backend.
    virtual Mixer* OpenAudio() = 0;

    // Where the profile lives when the command line names no folder.
    [[nodiscard]] virtual std::filesystem::path DefaultProfileDir() const = 0;

    // Tells the player why the game cannot start, where a player started from a desktop menu
    // reads nothing on stderr; may be called before Open.
    virtual void ShowStartError(const std::string& message) = 0;

    // Calls `tick` once a frame until it returns false. The desktop loops here and returns then; a
    // browser hands `tick` to its frame callback, which owns the run from then on.
    virtual void RunFrames(std::function<bool()> tick) = 0;
};

}  // namespace redline
