/*
 * Collects window input in a queue, replays it in order of arrival in OnInput and then reads the
 * keys. Pointer, key and direct presses share Begin and End, which keep one hold per origin and id
 * and the button's own count in step with it. Listeners run in the middle of this work and may
 * press, release, hide or destroy things, so state is updated before they are called, and
 * references and holds are looked up again afterwards.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/key_binding.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_lookup.h"
#include "platform/ui/ui_tree.h"

namespace redline {
namespace {
// The clip is tested in canvas points and the rectangle in the element's own space, so a turned or
// scaled element is hit by its real outline. A placement without an inverse, such as one scaled to
// zero, cannot be hit.
bool Hits(const UiNode& node, Vector2 screenPixel) {
    if (!node.blocksRaycasts) return false;
    bool target = false;
    ui_lookup::EachOf<Graphic>(
        *node.object, [&](const Graphic& g) { target = target || (g.raycastTarget && g.enabled()); });
    if (!target) return false;
    Vector2 at = node.canvas->ScreenToCanvas(screenPixel);
    if (node.clipped && !node.clip.Contains(at)) return false;
    auto toOwn = node.placement.toCanvas.Inverse();
    return toOwn && node.placement.rect.Contains(toOwn->Apply(at));
}

// Accepts null so that a raycast that met nothing can be passed straight in.
template <class T>
T* InParents(GameObject* hit) {
    return hit ? hit->GetComponentInParent<T>() : nullptr;
}
}  // namespace

UIEventSystem& UIEventSystem::Current() {
    return Engine::current().System<UIEventSystem>();
}

// ---- queued input ----

void UIEventSystem::QueuePointerDown(Vector2 at, int pointer) {
    queued_.push_back({EventKind::Down, at, pointer, {}, {}});
}
void UIEventSystem::QueuePointerUp(Vector2 at, int pointer) {
    queued_.push_back({EventKind::Up, at, pointer, {}, {}});
}
void UIEventSystem::QueuePointerMove(Vector2 at, int pointer) {
    queued_.push_back({EventKind::Move, at, pointer, {}, {}});
}
void UIEventSystem::QueueScroll(Vector2 at, Vector2 notches) {
    queued_.push_back({EventKind::Scroll, at, 0, notches, {}});
}
void UIEventSystem::QueueText(std::string utf8) {
    queued_.push_back({EventKind::Text, {}, 0, {}, std::move(utf8)});
}

void UIEventSystem::OnInput() {
    // The queue is taken over before any event runs, so input queued by a listener waits for the
    // next input phase and cannot disturb this loop.
    std::vector<Event> events = std::move(queued_);
    queued_.clear();
    for (const Event& e : events) {
        switch (e.kind) {
            case EventKind::Down:
                PointerDown(e.at, e.pointer);
                break;
            case EventKind::Up:
                PointerUp(e.at, e.pointer);
                break;
            case EventKind::Move:
                PointerMove(e.at, e.pointer);
                break;
            case EventKind::Scroll:
                Scroll(e.at, e.notches);
                break;
            case EventKind::Text:
                if (InputField* f = focused_.get()) f->Type(e.text);
                break;
        }
    }
    // Keys come after the queue, so text and focus changes of this frame are already applied: "ab"
    // typed together with Backspace leaves "a" added.
    Keys();
}

void UIEventSystem::OnSceneUnloaded(Scene&) {
    // A hold stays while either its button or its scroll view is alive.
    std::erase_if(holds_, [](const Hold& h) { return !h.button && !h.scroll; });
    std::erase_if(bindings_, [](const Ref<KeyBinding>& b) { return !b; });
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
}

// ---- canvases ----

void UIEventSystem::AddCanvas(Canvas& canvas) {
    // Removing first avoids a second entry and puts a canvas that is added again at the end of the
    // order.
    RemoveCanvas(canvas);
    canvases_.push_back(Ref<Canvas>(canvas));
}

void UIEventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UIEventSystem::canvases() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const auto& c : canvases_)
        if (c) out.push_back(c.get());
    return out;
}

// ---- hit testing ----

GameObject* UIEventSystem::RaycastTopMost(Vector2 screenPixel) const {
    GameObject* top = nullptr;
    // Each later hit replaces the earlier one, so the result depends on Visit going from the
    // bottom to the top.
    UiTree::Visit([&](const UiNode& node) {
        if (Hits(node, screenPixel)) top = node.object;
    });
    return top;
}

Button* UIEventSystem::FindButton(std::string_view objectName) const {
    Button* top = nullptr;
    UiTree::Visit([&](const UiNode& node) {
        if (node.object->name != objectName) return;
        for (Button* b : node.object->GetComponents<Button>())
            if (b->IsInteractable()) top = b;
    });
    if (top) return top;
    // A button on no canvas can still be pressed by name.
    for (Button* b : GameObject::FindObjectsOfType<Button>())
        if (b->gameObject().name == objectName && b->IsInteractable()) return b;
    return nullptr;
}

// ---- presses ----

UIEventSystem::Hold* UIEventSystem::FindHold(Origin origin, std::uint64_t id) {
    // The pointer leads into holds_ and is invalid once a hold is added or erased.
    for (Hold& h : holds_)
        if (h.origin == origin && h.id == id) return &h;
    return nullptr;
}

bool UIEventSystem::Begin(Origin origin, std::uint64_t id, Button& button) {
    if (!button.IsInteractable() || FindHold(origin, id)) return false;
    // The hold is recorded before the listeners run, so a Release called from onPointerDown finds
    // it. One button can be held by several origins at once, which is why it carries a count and
    // not a flag.
    holds_.push_back({origin, id, Ref<Button>(button), nullptr, {}, {}});
    ++button.holds_;
    button.onPointerDown.Invoke();
    return true;
}

bool UIEventSystem::End(Origin origin, std::uint64_t id, Ending ending) {
    auto it = std::find_if(holds_.begin(), holds_.end(),
                           [&](const Hold& h) { return h.origin == origin && h.id == id; });
    if (it == holds_.end()) return false;
    Ref<Button> held = it->button;
    // Erased before any listener runs: a nested End for the same press finds nothing and cannot
    // click twice. The button reference is copied first because erasing invalidates the iterator.
    holds_.erase(it);
    if (Button* b = held.get()) {
        // The count drops for a silent ending or a disabled button too, or the button would go on
        // counting as held.
        --b->holds_;
        if (ending != Ending::Silent && b->isActiveAndEnabled()) {
            b->onPointerUp.Invoke();
            // The up listeners may have hidden or disabled the button.
            if (ending == Ending::UpAndClick && b->IsInteractable()) b->onClick.Invoke();
        }
    }
    return true;
}

bool UIEventSystem::Press(Button& button) {
    // The instance id serves as the hold's id, so different buttons can be pressed side by side
    // while a second Press of the same one is refused.
    return Begin(Origin::Direct, button.instanceId(), button);
}

bool UIEventSystem::Release(Button& button) {
    return End(Origin::Direct, button.instanceId(), Ending::UpAndClick);
}

bool UIEventSystem::Click(Button& button) {
    // If the button is already held by Press, the second press fails and the earlier hold is left
    // as it was.
    return Press(button) && Release(button);
}

// ---- pointers ----

void UIEventSystem::PointerDown(Vector2 at, int pointer) {
    std::uint64_t id = std::uint64_t(pointer);
    End(Origin::Pointer, id, Ending::Up);  // a down without its up: the old press ends unclicked
    GameObject* hit = RaycastTopMost(at);

    InputField* field = InParents<InputField>(hit);
    if (field && !(field->interactable && field->isActiveAndEnabled())) field = nullptr;
    // Focus moves before the button is pressed, so a field's onEndEdit runs ahead of the button's
    // onPointerDown. A hit outside every usable field leaves `field` null and drops the focus.
    if (focused_.get() != field) SetFocus(field);

    Button* button = InParents<Button>(hit);
    ScrollRect* scroll = InParents<ScrollRect>(hit);
    if (button && Begin(Origin::Pointer, id, *button)) {
        // Looked up again because the onPointerDown listeners may already have ended this hold or
        // changed the list.
        if (Hold* h = FindHold(Origin::Pointer, id)) {
            h->scroll = Ref<ScrollRect>(scroll);
            h->downAt = h->lastAt = at;
        }
    } else if (scroll) {
        // With no button to press, the hold exists only for dragging, so a list can be dragged by
        // its background or by a disabled entry.
        holds_.push_back({Origin::Pointer, id, nullptr, Ref<ScrollRect>(*scroll), at, at});
    }
}

void UIEventSystem::PointerUp(Vector2 at, int pointer) {
    std::uint64_t id = std::uint64_t(pointer);
    Hold* h = FindHold(Origin::Pointer, id);
    if (!h) return;
    // The target is looked up afresh at the release point. Sliding from a button's label to its
    // icon still clicks, since both lead to the same parent button.
    bool click = !h->dragging && h->button && InParents<Button>(RaycastTopMost(at)) == h->button.get();
    End(Origin::Pointer, id, click ? Ending::UpAndClick : Ending::Up);
}

void UIEventSystem::PointerMove(Vector2 at, int pointer) {
    Hold* h = FindHold(Origin::Pointer, std::uint64_t(pointer));
    if (!h || !h->scroll) return;
    if (!h->dragging) {
        Vector2 d = at - h->downAt;
        // The straight distance from the down point counts: (6, 8) is exactly 10 and does not drag
        // yet, (9, 8) does. lastAt has not moved until then, so the first drag step covers the
        // whole way and the content catches up with the pointer.
        if (std::hypot(d.x, d.y) <= kDragThreshold) return;
        // Stays set for the rest of the hold, so returning to the start does not bring the click
        // back.
        h->dragging = true;
    }
    ScrollRect& scroll = *h->scroll;
    if (const Canvas* canvas = UiLayout::RootCanvasOf(scroll.gameObject())) {
        Vector2 from = canvas->ScreenToCanvas(h->lastAt), to = canvas->ScreenToCanvas(at);
        // Stored before DragBy, whose onValueChanged listeners may change holds_ and leave h
        // dangling.
        h->lastAt = at;
        scroll.DragBy(to - from);
    }
}

void UIEventSystem::Scroll(Vector2 at, Vector2 notches) {
    // The sign turns wheel direction into content movement: one notch of +y at sensitivity 30
    // moves the content 30 units down, which reveals what lies above.
    if (ScrollRect* scroll = InParents<ScrollRect>(RaycastTopMost(at)))
        scroll->ScrollBy(notches * -scroll->scrollSensitivity);
}

// ---- text focus ----

InputField* UIEventSystem::focusedField() const {
    return focused_.get();
}

void UIEventSystem::SetFocus(InputField* field) {
    InputField* previous = focused_.get();
    if (previous == field) return;
    // Focus is switched before onEndEdit runs, so its listeners see the new field, and a SetFocus
    // they make themselves is not overwritten.
    focused_ = Ref<InputField>(field);
    if (previous) previous->onEndEdit.Invoke(previous->text());
}

// ---- keys ----

void UIEventSystem::AddBinding(KeyBinding& binding) {
    if (std::find(bindings_.begin(), bindings_.end(), &binding) == bindings_.end())
        bindings_.push_back(Ref<KeyBinding>(binding));
}

void UIEventSystem::RemoveBinding(KeyBinding& binding) {
    // Its object is going away or being hidden: nothing more reaches its button.
    End(Origin::Key, binding.instanceId(), Ending::Silent);
    std::erase_if(bindings_, [&](const Ref<KeyBinding>& b) { return !b || b.get() == &binding; });
}

bool UIEventSystem::TookKeyDown(Key key) const {
    return std::find(tookDown_.begin(), tookDown_.end(), key) != tookDown_.end();
}

void UIEventSystem::Keys() {
    const InputState& input = Engine::current().input();
    // Cleared on each pass, so TookKeyDown answers for the latest input phase only.
    tookDown_.clear();
    if (InputField* field = focused_.get()) {
        // While a field takes typing, letters are text, not game actions.
        for (int k = 0; k < int(Key::Count); ++k)
            if (input.GetKeyDown(Key(k))) tookDown_.push_back(Key(k));
        if (input.GetKeyDown(Key::Backspace)) field->Backspace();
        if (input.GetKeyDown(Key::Return)) field->EndEdit();
        return;
    }
    for (int k = 0; k < int(Key::Count); ++k) {
        Key key = Key(k);
        bool down = input.GetKeyDown(key), up = input.GetKeyUp(key), held = input.GetKey(key);
        if (!down && !up) continue;
        // Which buttons this key may press is fixed before any of them reacts, so a press that
        // shows another bound button does not press that one too.
        struct Candidate {
            Ref<KeyBinding> binding;
            Ref<Button> button;
            bool usable;
        };
        std::vector<Candidate> candidates;
        for (const Ref<KeyBinding>& b : bindings_)
            if (b && b->key == key && b->isActiveAndEnabled()) {
                Button* button = b->gameObject().GetComponent<Button>();
                candidates.push_back({b, Ref<Button>(button), button && button->IsInteractable()});
            }
        for (const Candidate& c : candidates) {
            // An earlier candidate's listeners may have destroyed this binding.
            if (!c.binding) continue;
            std::uint64_t id = c.binding->instanceId();
            // Down and up can both fall in one frame: a held key let go and pressed again, or a tap.
            if (up && FindHold(Origin::Key, id)) End(Origin::Key, id, Ending::UpAndClick);
            // `usable` is the state before any listener ran and Begin tests the present one, so a
            // button must pass both.
            if (down && c.usable && c.button && Begin(Origin::Key, id, *c.button)) tookDown_.push_back(key);
            // For a tap within one frame, the first line finds no hold, the second begins one and
            // this one clicks. For a held key let go and pressed again, the first line clicks, the
            // second begins anew, and `held` keeps that new press open.
            if (up && !held && FindHold(Origin::Key, id)) End(Origin::Key, id, Ending::UpAndClick);
        }
    }
}

}  // namespace redline
