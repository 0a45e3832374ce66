#pragma once
// Turns pointer, wheel, text and key input into interface events, in the input phase of a frame.
//
// A pointer down at a screen point hits the top-most raycast target under it (see UiTree for what
// lies on top) and presses the Button in that target's parents, if it can be used; a target without
// a button, or a button that cannot be used, still takes the hit, so a panel blocks what it covers.
// The pointer's up goes to the button it pressed, and the click follows only when the up lands on
// the same button, the button can still be used, and the pointer did not drag a scroll view.
//
// Key bindings press and release their buttons on their key's down and up, through the same path.
// The automation driver presses buttons directly (Click, Press, Release), at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class Button;
class Canvas;
class GameObject;
class InputField;
class KeyBinding;
class ScrollRect;

class UIEventSystem : public EngineSystem {
  public:
    // The running engine's event system, made on first use.
    [[nodiscard]] static UIEventSystem& Current();

    // From the window, in screen pixels (top-left origin); applied in the next input phase.
    void QueuePointerDown(Vector2 screenPixel, int pointer = 0);
    void QueuePointerUp(Vector2 screenPixel, int pointer = 0);
    void QueuePointerMove(Vector2 screenPixel, int pointer = 0);
    // Wheel notches: +y shows more of the content above, +x more of the content to the right.
    void QueueScroll(Vector2 screenPixel, Vector2 notches);
    // Typed text for the focused text field (UTF-8).
    void QueueText(std::string utf8);

    // Pointer down, up and click at once. False when the button cannot be used.
    bool Click(Button& button);
    // Pointer down at once. False when the button cannot be used or is already held by Press.
    bool Press(Button& button);
    // Pointer up, and the click if the button can still be used. False when Press did not hold it.
    bool Release(Button& button);
    // The active, usable button of that object name; the top-most when several are.
    [[nodiscard]] Button* FindButton(std::string_view objectName) const;

    // The top-most raycast target under a screen point, or null.
    [[nodiscard]] GameObject* RaycastTopMost(Vector2 screenPixel) const;
    [[nodiscard]] InputField* focusedField() const;
    // Moves typing to `field` (null: to none); the field that had it ends its edit.
    void SetFocus(InputField* field);

    // A key binding pressed a button on this key's down in this frame's input phase, so the key
    // has done its work (the back key closing a page needs no second meaning).
    [[nodiscard]] bool TookKeyDown(Key key) const;

    // The enabled canvases, in the order they were enabled.
    [[nodiscard]] std::vector<Canvas*> canvases() const;

    void OnInput() override;
    void OnSceneUnloaded(Scene& scene) override;

    static constexpr float kDragThreshold = 10;  // pixels a pointer moves before it drags

  private:
    friend class KeyBinding;
    friend class Canvas;
    void AddBinding(KeyBinding& binding);
    void RemoveBinding(KeyBinding& binding);
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    enum class Origin { Pointer, Key, Direct };
    struct Hold {
        Origin origin;
        std::uint64_t id;
        Ref<Button> button;      // null when the pointer went down on no usable button
        Ref<ScrollRect> scroll;  // the scroll view a pointer may drag
        Vector2 downAt, lastAt;  // screen pixels
        bool dragging = false;
    };
    enum class EventKind { Down, Up, Move, Scroll, Text };
    struct Event {
        EventKind kind;
        Vector2 at;
        int pointer = 0;
        Vector2 notches;
        std::string text;
    };

    bool Begin(Origin origin, std::uint64_t id, Button& button);
    enum class Ending { Silent, Up, UpAndClick };
    // Ends a hold: pointer up to its button if that is still active, then the click if asked for.
    bool End(Origin origin, std::uint64_t id, Ending ending);
    [[nodiscard]] Hold* FindHold(Origin origin, std::uint64_t id);
    void PointerDown(Vector2 at, int pointer);
    void PointerUp(Vector2 at, int pointer);
    void PointerMove(Vector2 at, int pointer);
    void Scroll(Vector2 at, Vector2 notches);
    void Keys();

    std::vector<Event> queued_;
    std::vector<Hold> holds_;
    std::vector<Ref<KeyBinding>> bindings_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<InputField> focused_;
    std::vector<Key> tookDown_;  // this frame's
};

}  // namespace redline
