/*
 * Holds browser input until the engine's next frame. Handlers turn page points into drawing buffer
 * pixels as they arrive, using the placement of that moment, and append events to one queue. Flush
 * replays the queue in order: keys to the engine's input, pointers, scrolls and text to the UI
 * event system. The page's back skips the queue and travels through two flags.
 */
#include "app/web/web_input.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/ui/ui_event_system.h"

namespace redline {
namespace {

// Where a cancelled touch is let go: off every button, so it releases what it held without a click.
constexpr Vector2 kNowhere{-100000, -100000};

}  // namespace

// Codes name a key's position, not the character it types, so bindings stay in place on other
// keyboard layouts. A code not listed gives none, which leaves the key to the browser unless it
// types text.
std::optional<Key> KeyOfCode(const std::string& code) {
    static const std::pair<const char*, Key> kCodes[] = {
        {"Space", Key::Space},
        {"KeyN", Key::N},
        {"Escape", Key::Escape},
        {"BrowserBack", Key::Escape},
        {"KeyP", Key::P},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"KeyC", Key::C},
        {"KeyE", Key::E},
        {"KeyG", Key::G},
        {"KeyR", Key::R},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Backspace", Key::Backspace},
    };
    for (const auto& [name, key] : kCodes)
        if (code == name) return key;
    return std::nullopt;
}

// u runs along the canvas's width and v down its height. Turned, with a box at 0, 0 of 400 by 800
// and a ratio of 2, page point (390, 50) gives u = 50 and v = 10, so pixel (100, 20).
Vector2 CanvasPixelAt(const CanvasPlacement& p, Vector2 page) {
    const float u = p.turned ? page.y - p.top : page.x - p.left;
    const float v = p.turned ? p.left + p.width - page.x : page.y - p.top;
    return {u * p.pixelRatio, v * p.pixelRatio};
}

// The exact inverse, so the two must change together: turned as above, pixel (100, 20) goes back
// to (390, 50).
Vector2 PagePointOf(const CanvasPlacement& p, Vector2 canvasPixel) {
    const float u = canvasPixel.x / p.pixelRatio, v = canvasPixel.y / p.pixelRatio;
    return p.turned ? Vector2{p.left + p.width - v, p.top + u} : Vector2{p.left + u, p.top + v};
}

WebInput::WebInput(std::function<CanvasPlacement()> placement, std::function<void(bool)> gesture)
    : placement_(std::move(placement)), gesture_(std::move(gesture)) {}

Vector2 WebInput::At(float x, float y) const {
    return CanvasPixelAt(placement_ ? placement_() : CanvasPlacement{}, {x, y});
}

WebInput::~WebInput() = default;

// Looks for a held identifier before taking a free slot, so one finger never holds two. The lowest
// free slot is taken, and a lifted finger's number is used again.
std::optional<int> WebInput::PointerOf(long identifier, bool make) {
    for (std::size_t i = 1; i < touches_.size(); ++i)
        if (touches_[i] == identifier) return static_cast<int>(i);
    if (!make) return std::nullopt;
    for (std::size_t i = 1; i < touches_.size(); ++i)
        if (!touches_[i]) {
            touches_[i] = identifier;
            return static_cast<int>(i);
        }
    return std::nullopt;
}

bool WebInput::Touch(Phase phase, long identifier, float x, float y) {
    const Vector2 at = At(x, y);
    const std::optional<int> pointer = PointerOf(identifier, phase == Phase::Down);
    // A sixteenth finger, or the end of a touch that began before the game listened: nothing to do.
    if (!pointer) return true;
    const auto slot = static_cast<std::size_t>(*pointer);
    switch (phase) {
        case Phase::Down:
            QueuePointer(Kind::PointerDown, at, *pointer);
            break;
        case Phase::Move:
            QueuePointer(Kind::PointerMove, at, *pointer);
            break;
        case Phase::Up:
            QueuePointer(Kind::PointerUp, at, *pointer);
            touches_[slot].reset();
            break;
        case Phase::Cancel:
            // The move goes first so that the pointer has already left the button when the release
            // arrives.
            QueuePointer(Kind::PointerMove, kNowhere, *pointer);
            QueuePointer(Kind::PointerUp, kNowhere, *pointer);
            touches_[slot].reset();
            break;
    }
    lastAt_[slot] = at;
    return true;
}

bool WebInput::Mouse(Phase phase, int button, float x, float y) {
    const Vector2 at = At(x, y);
    if (phase != Phase::Move && button != 0) return false;  // the left button only
    switch (phase) {
        case Phase::Down:
            mouseDown_ = true;
            QueuePointer(Kind::PointerDown, at, 0);
            break;
        case Phase::Move:
            QueuePointer(Kind::PointerMove, at, 0);
            break;
        case Phase::Up:
        case Phase::Cancel:
            // Leaving the canvas after a release, or with no button held, must not queue a second
            // release.
            if (!mouseDown_) return true;
            mouseDown_ = false;
            QueuePointer(Kind::PointerUp, phase == Phase::Up ? at : kNowhere, 0);
            break;
    }
    return true;
}

bool WebInput::Wheel(float x, float y, float dx, float dy) {
    // The browser's wheel runs down for positive y; a notch of the game's is about 100 page pixels.
    Event e{};
    e.kind = Kind::Scroll;
    e.at = At(x, y);
    // Only the vertical sign flips: dx 50 and dy 200 give 0.5 and -2 notches.
    e.notches = {dx / 100, -dy / 100};
    Queue(std::move(e));
    return true;
}

bool WebInput::KeyDown(const std::string& code, const std::string& key, bool repeat) {
    const std::optional<Key> game = KeyOfCode(code);
    // A held key is pressed once for the game, but its repeats still go on to type text below.
    if (!repeat && game) {
        Event e{};
        e.kind = Kind::KeyDown;
        e.key = *game;
        Queue(std::move(e));
    }
    // A printable character is text for a focused field (KeyboardEvent.key is the character then).
    const bool printable = !key.empty() && key.size() <= 4 && static_cast<unsigned char>(key[0]) >= 0x20 &&
                           (key.size() == 1 || static_cast<unsigned char>(key[0]) >= 0x80);
    // Sizes are UTF-8 bytes, four at most for one character. "a" passes as a single byte and "é"
    // by its first byte of 0x80 or more, while "Tab" is three plain bytes and fails. One press can
    // queue both a key and text.
    if (printable) {
        Event e{};
        e.kind = Kind::Text;
        e.text = key;
        Queue(std::move(e));
    }
    return game.has_value() || printable;
}

bool WebInput::KeyUp(const std::string& code) {
    const std::optional<Key> game = KeyOfCode(code);
    if (!game) return false;
    Event e{};
    e.kind = Kind::KeyUp;
    e.key = *game;
    Queue(std::move(e));
    return true;
}

void WebInput::Flush(Engine& engine) {
    UIEventSystem& ui = UIEventSystem::Current();
    // A back is a press of Escape in one frame and its release in the next, as a key would be.
    if (backHeld_) {
        // The release comes before the pending press: with a back in two frames running, Escape
        // goes up and then down again. Several backs between two frames count as one.
        engine.input().Queue(Key::Escape, false);
        backHeld_ = false;
    }
    if (backPending_) {
        engine.input().Queue(Key::Escape, true);
        backPending_ = false;
        backHeld_ = true;
    }
    // Arrival order is kept, so a tap that began and ended between two frames still gives its
    // press before its release.
    for (Event& e : queued_) {
        switch (e.kind) {
            case Kind::PointerDown:
                ui.QueuePointerDown(e.at, e.pointer);
                break;
            case Kind::PointerMove:
                ui.QueuePointerMove(e.at, e.pointer);
                break;
            case Kind::PointerUp:
                ui.QueuePointerUp(e.at, e.pointer);
                break;
            case Kind::Scroll:
                ui.QueueScroll(e.at, e.notches);
                break;
            case Kind::KeyDown:
                engine.input().Queue(e.key, true);
                break;
            case Kind::KeyUp:
                engine.input().Queue(e.key, false);
                break;
            case Kind::Text:
                ui.QueueText(std::move(e.text));
                break;
        }
    }
    queued_.clear();
}

}  // namespace redline
