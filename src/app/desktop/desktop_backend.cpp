/*
 * Joins the window, the input router and the sound device into one backend on top of SDL. Open has
 * to succeed before PollEvents, because it creates the router that events go through; RunFrames
 * then calls the tick until it returns false.
 */
#include "app/desktop/desktop_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/desktop/input_router.h"
#include "app/desktop/sdl_audio_device.h"
#include "platform/store/prefs.h"

namespace redline {
namespace {

constexpr double kFrameCap = 1.0 / 120;  // s: the shortest frame when vsync is missing
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
    // The router closes its controllers through SDL, so it goes before the subsystems are shut
    // down, as do the sound device and the window. A backend that never started SDL has nothing to
    // shut down.
    input_.reset();
    audio_.reset();
    window_.Close();
    if (!sdlStarted_) return;
    SDL_QuitSubSystem(kSubsystems);
    // Done with SDL altogether, unless another part of the process still keeps its video running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_Quit();
}

bool DesktopBackend::Available() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool DesktopBackend::Open(const SurfaceSettings& s) {
    // A second Open after a failed window does not start SDL again, so the single quit in the
    // destructor still balances the count.
    if (!sdlStarted_) {
        if (SDL_InitSubSystem(kSubsystems) != 0) return false;
        sdlStarted_ = true;
    }
    if (!window_.Open(s.title, s.width, s.height, s.fullscreen)) return false;
    input_ = std::make_unique<InputRouter>(window_);
    return true;
}

bool DesktopBackend::PollEvents(Engine& engine) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!input_->Handle(e, engine)) open = false;
    return open;
}

void DesktopBackend::SetNeverSleep(bool on) {
    // A disabled screen saver means the screen is already kept awake, so nothing is done when that
    // matches the wish.
    if (on == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

Mixer* DesktopBackend::OpenAudio() {
    audio_ = std::make_unique<SdlAudioDevice>();
    return audio_->Open() ? audio_->mixer() : nullptr;
}

void DesktopBackend::ShowStartError(const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Redline", message.c_str(), nullptr);
}

std::filesystem::path DesktopBackend::DefaultProfileDir() const {
    return Prefs::DefaultDir();
}

void DesktopBackend::RunFrames(std::function<bool()> tick) {
    for (;;) {
        const double frameStart = Now();
        if (!tick()) return;
        if (!window_.vsync()) {
            // The cap is about 8.3 ms: a tick of 3 ms sleeps for the remaining 5.3, while one of
            // 10 ms leaves a negative rest and does not sleep.
            double left = kFrameCap - (Now() - frameStart);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
}

}  // namespace redline
