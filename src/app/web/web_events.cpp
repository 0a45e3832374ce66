/*
 * Turns the browser's events into calls on one WebInput. ListenForEvents registers its address as
 * the user data; each callback casts it back, forwards the event and returns whether the browser
 * should leave it alone. Touch ends, mouse releases and key presses then report a gesture before
 * the handler returns. StopEvents takes the same registrations away.
 */
#include "app/web/web_events.h"

#include <emscripten/html5.h>

#include "app/web/web_input.h"

namespace redline {
namespace {

// The default is a touch cancel, the one other type registered with OnTouch.
WebInput::Phase TouchPhase(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return WebInput::Phase::Down;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return WebInput::Phase::Move;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return WebInput::Phase::Up;
        default:
            return WebInput::Phase::Cancel;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    // The event lists the fingers still resting as well. When one of two fingers lifts, only that
    // one is marked changed; without the test the other would be released too.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            input.Touch(TouchPhase(type), t.identifier, static_cast<float>(t.clientX),
                        static_cast<float>(t.clientY));
    }
    // Inside the handler of a touch's end the browser lets the page go full screen and play sound.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.Gesture(true);
    // Taken even when no pointer was free for the finger: otherwise the browser could send mouse
    // events for the same tap.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    const auto x = static_cast<float>(e->clientX), y = static_cast<float>(e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            return input.Mouse(WebInput::Phase::Down, e->button, x, y);
        case EMSCRIPTEN_EVENT_MOUSEUP: {
            // The answer is kept because the gesture follows whichever button was released, even
            // one that Mouse turns down.
            const bool took = input.Mouse(WebInput::Phase::Up, e->button, x, y);
            input.Gesture(false);
            return took;
        }
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // Button 0 is passed because Mouse turns down other buttons in this phase, and a held
            // press must still be let go.
            return input.Mouse(WebInput::Phase::Cancel, 0, x, y);
        default:
            return input.Mouse(WebInput::Phase::Move, e->button, x, y);
    }
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    // Lines and pages to page pixels, roughly as browsers scroll them.
    const double unit = e->deltaMode == DOM_DELTA_LINE ? 40 : e->deltaMode == DOM_DELTA_PAGE ? 400 : 1;
    // Three lines down make 120 page pixels, which Wheel counts as -1.2 notches.
    return input.Wheel(static_cast<float>(e->mouse.clientX), static_cast<float>(e->mouse.clientY),
                       static_cast<float>(e->deltaX * unit), static_cast<float>(e->deltaY * unit));
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    // The browser's own keys (reload, its full screen, developer tools) stay the browser's.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) return input.KeyUp(e->code);
    const bool took = input.KeyDown(e->code, e->key, e->repeat);
    input.Gesture(false);
    return took;
}

}  // namespace

void ListenForEvents(const char* canvas, WebInput& input) {
    emscripten_set_touchstart_callback(canvas, &input, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, &input, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, &input, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, &input, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, &input, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, &input, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, &input, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(canvas, &input, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas, &input, EM_TRUE, OnWheel);
    // Keys go to the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input, EM_TRUE, OnKey);
}

// A null callback removes the one set for that target and event type, so this list must match
// ListenForEvents. A handler left over would be called with the address of a destroyed WebInput.
void StopEvents(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseleave_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

}  // namespace redline
