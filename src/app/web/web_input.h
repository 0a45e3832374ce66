#pragma once
// The canvas's touches, mouse and keys, and the page's back gesture, into the game's input. The
// browser delivers them between frames; they wait here and go into the engine in the input
// phase of the next frame. Every finger is a pointer of its own (REV held with one thumb while the
// other taps NITRO), mouse and touch never both click, and the page's back (the phone's back
// gesture or key) is the game's Escape.
//
// The first touch of the run asks for landscape full screen, and every touch, click or key starts
// the sound where the browser has held it back until the player did something.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace redline {

class Engine;

// Where the canvas lies on the page, in page pixels from the top-left of the browser's viewport.
// A page held upright turns the game a quarter turn clockwise (page.js), so that it plays in
// landscape for a player who turns the phone: the canvas's top-left corner is then at the box's
// top-right.
struct CanvasPlacement {
    float left = 0, top = 0;      // the box the canvas fills
    float width = 1, height = 1;  // the box's size
    bool turned = false;          // a quarter turn clockwise
    float pixelRatio = 1;         // drawing buffer pixels per page pixel
};

// A point on the page (clientX, clientY) in the canvas's drawing buffer pixels, top-left origin.
[[nodiscard]] Vector2 CanvasPixelAt(const CanvasPlacement& placement, Vector2 page);
// And back: where a drawing buffer pixel of the canvas is on the page.
[[nodiscard]] Vector2 PagePointOf(const CanvasPlacement& placement, Vector2 canvasPixel);

class WebInput {
  public:
    // `placement`: where the canvas is on the page now. `gesture`: called inside the handler of
    // each touch end, click and key press, where the browser lets a page go full screen or start
    // its sound.
    WebInput(std::function<CanvasPlacement()> placement, std::function<void(bool touch)> gesture);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // What arrived since the last frame, into `engine`.
    void Flush(Engine& engine);

    // The page's back (see web_page.h).
    void Back() { backPending_ = true; }

    // ---- from the browser's handlers (public for them; not for the game) ----
    enum class Phase { Down, Move, Up, Cancel };
    // A touch by the browser's identifier, at a point on the page. True: the page should
    // not also act on it (scroll, zoom, a mouse event copied from it).
    bool Touch(Phase phase, long identifier, float x, float y);
    bool Mouse(Phase phase, int button, float x, float y);
    bool Wheel(float x, float y, float dx, float dy);
    bool KeyDown(const std::string& code, const std::string& key, bool repeat);
    bool KeyUp(const std::string& code);
    void Gesture(bool touch) {
        if (gesture_) gesture_(touch);
    }
    // The pointer a touch identifier is held as (1..15), made on its first touch; none when all
    // are taken.
    [[nodiscard]] std::optional<int> PointerOf(long identifier, bool make);

  private:
    enum class Kind { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };
    struct Event {
        Kind kind = Kind::PointerMove;
        Vector2 at;  // device pixels
        int pointer = 0;
        Vector2 notches;
        Key key = Key::Space;
        std::string text;
    };

    void Queue(Event e) { queued_.push_back(std::move(e)); }
    void QueuePointer(Kind kind, Vector2 at, int pointer) {
        Event e{};
        e.kind = kind;
        e.at = at;
        e.pointer = pointer;
        Queue(std::move(e));
    }

    [[nodiscard]] Vector2 At(float x, float y) const;

    std::function<CanvasPlacement()> placement_;
    std::function<void(bool)> gesture_;
    std::vector<Event> queued_;
    // Touch identifiers by pointer slot (index 0 unused: pointer 0 is the mouse).
    std::array<std::optional<long>, 16> touches_{};
    std::array<Vector2, 16> lastAt_{};
    bool mouseDown_ = false;
    bool backPending_ = false;
    bool backHeld_ = false;  // Escape went down for a back last frame; it goes up this frame
};

// The key of the game a browser key code stands for (KeyboardEvent.code).
[[nodiscard]] std::optional<Key> KeyOfCode(const std::string& code);

}  // namespace redline
