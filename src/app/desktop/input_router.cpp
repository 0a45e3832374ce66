/*
 * Turns SDL events into the game's input: keys and controller buttons are queued on the engine,
 * while pointers, scrolling and typed text are queued on the UI event system. Handle takes one
 * event at a time and returns false for the quit event alone. Mouse and touch share Pointer, which
 * works in drawable pixels and tells the sources apart by pointer number. Controllers stay open
 * from the event that adds them until they are removed or the router goes.
 */
#include "app/desktop/input_router.h"

#include <SDL.h>

#include "app/desktop/window.h"
#include "platform/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_event_system.h"

namespace redline {
namespace {

std::optional<Key> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_n:
            return Key::N;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_p:
            return Key::P;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_c:
            return Key::C;
        case SDLK_e:
            return Key::E;
        case SDLK_g:
            return Key::G;
        case SDLK_r:
            return Key::R;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

std::optional<Key> ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::N;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::P;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PageUp;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PageDown;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::C;
        default:
            return std::nullopt;
    }
}

}  // namespace

InputRouter::InputRouter(Window& window) : window_(window) {
    // Touches are handled as touches; SDL's copies of them as mouse events would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The same in the other direction: without this a mouse click could also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

InputRouter::~InputRouter() {
    // SDL must still be running here, which is why the backend drops the router before it quits
    // SDL.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void InputRouter::Pointer(bool down, bool up, float x, float y, int pointer) {
    auto& ui = UIEventSystem::Current();
    Vector2 at{x, y};
    if (down)
        ui.QueuePointerDown(at, pointer);
    else if (up)
        ui.QueuePointerUp(at, pointer);
    else
        ui.QueuePointerMove(at, pointer);
}

bool InputRouter::Handle(const SDL_Event& e, Engine& engine) {
    // Window coordinates to drawable pixels (they differ on high-density screens).
    int ww = 1, wh = 1;
    // A window 1280 wide with a drawable of 2560 pixels gives sx = 2, so a click at x = 100 lands
    // at 200. The starting 1s and the max keep a missing or zero size from causing a division by
    // zero.
    SDL_GetWindowSize(SDL_GetWindowFromID(window_.id()), &ww, &wh);
    float sx = static_cast<float>(window_.width()) / std::max(ww, 1),
          sy = static_cast<float>(window_.height()) / std::max(wh, 1);
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            bool toggle = k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT));
            // Press and release are both swallowed, so Alt+Enter does not also reach the game as
            // Return. Only the press flips the setting, and not its repeats, or holding the key
            // would flicker between the modes.
            if (toggle) {
                if (down && !e.key.repeat) Application::SetFullScreen(!Application::fullScreen());
                return true;
            }
            // A key held down counts as one press until it is released; the system's repeats are
            // dropped.
            if (e.key.repeat) return true;
            if (auto key = KeyOf(k)) engine.input().Queue(*key, down);
            return true;
        }
        case SDL_TEXTINPUT:
            UIEventSystem::Current().QueueText(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Pointer(e.type == SDL_MOUSEBUTTONDOWN, e.type == SDL_MOUSEBUTTONUP, e.button.x * sx,
                        e.button.y * sy, 0);
            return true;
        case SDL_MOUSEMOTION:
            Pointer(false, false, e.motion.x * sx, e.motion.y * sy, 0);
            return true;
        case SDL_MOUSEWHEEL: {
            // The pointer's position is asked for separately and scaled like a click, so the
            // scroll goes to what lies under it.
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            UIEventSystem::Current().QueueScroll(
                {mx * sx, my * sy}, {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions from 0 to 1 of the window, so they are
            // multiplied by the drawable size and need no sx or sy.
            float x = e.tfinger.x * window_.width(), y = e.tfinger.y * window_.height();
            // Pointer 0 belongs to the mouse, so fingers are numbered from 1: finger 0 becomes 1,
            // and finger 16 becomes 1 + 1 = 2.
            int pointer = 1 + static_cast<int>(e.tfinger.fingerId % 15);
            Pointer(e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP, x, y, pointer);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event, which is a device index, but in the removal event it is an instance
            // id. The map is keyed by instance id so that the removal finds the controller opened
            // here.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                Log::Debug(std::string("game controller connected: ") + SDL_GameControllerName(c));
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons without a mapping are ignored; the rest are queued as the matching keys, so
            // the game handles a controller and a keyboard alike.
            if (auto key = ButtonOf(e.cbutton.button))
                engine.input().Queue(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return true;
    }
}

}  // namespace redline
