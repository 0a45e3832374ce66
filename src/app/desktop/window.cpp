/*
 * Owns one SDL window and its OpenGL 3.3 core context, from creation through full-screen switches
 * to teardown. Open has to succeed before drawing or Swap, and its context is left current for the
 * renderer's GL calls. When Open fails halfway, what it made stays in the members until Close or
 * the destructor releases it.
 */
#include "app/desktop/window.h"

#include <SDL.h>

#include "platform/engine/log.h"

// Under the leak checker: the GL driver, X and SDL keep allocations for the life of the process by
// design; only our own code's leaks should be reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\nleak:libGL\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libX11\nleak:"
           "libxcb\n"
           "leak:libSDL2\nleak:libdbus\nleak:libEGL\nleak:libglapi\nleak:libdrm\nleak:libasound\nleak:"
           "libpulse\n";
}
#endif

namespace redline {

Window::~Window() {
    Close();
}

void Window::Close() {
    // The context goes before its window. Clearing both pointers lets the destructor call Close
    // again after an explicit Close without freeing twice.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool Window::Open(const std::string& title, int width, int height, bool fullscreen) {
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Needs the current context from the line above. SDL returns 0 when the interval is accepted,
    // so vsync_ is false if the driver refuses it.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    fullscreen_ = fullscreen;
    SDL_SetWindowMinimumSize(window_, 320, 240);
    return true;
}

void Window::SetFullscreen(bool on) {
    // Does nothing before Open or when the mode is already right. fullscreen_ changes only after
    // SDL reports success, so a failed switch leaves it matching the real state.
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::Error(std::string("full screen switch failed: ") + SDL_GetError());
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

// On a high-DPI screen this can be larger than the size passed to Open, which is why it asks for
// the drawable and not the window size.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace redline
