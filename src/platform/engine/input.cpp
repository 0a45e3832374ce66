/*
 * Turns key events into per-frame key states and maps keys to names and back. Events wait in the
 * queue until BeginFrame folds them into the held, down and up arrays. The static Input calls read
 * those arrays from the current engine's InputState.
 */
#include "platform/engine/input.h"

#include "platform/engine/engine.h"

namespace redline {
namespace {
// In the order of the Key enum, since both lookups use the enum value as index. The assert below
// catches a missing name, not a swapped one.
constexpr std::string_view kNames[] = {"Space", "N", "Escape", "P", "PageUp", "PageDown",
                                       "C",     "E", "G",      "R", "Return", "Backspace"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    return kNames[static_cast<std::size_t>(key)];
}

void InputState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    for (const Event& e : queued_) {
        std::size_t i = Index(e.key);
        // Compared with the state so far, so a repeated down of a held key is no new press. Down
        // and up in one batch set both flags and leave the key not held.
        if (e.down && !held_[i]) down_[i] = true;
        if (!e.down && held_[i]) up_[i] = true;
        held_[i] = e.down;
    }
    queued_.clear();
}

bool Input::GetKey(Key k) {
    return Engine::current().input().GetKey(k);
}
bool Input::GetKeyDown(Key k) {
    return Engine::current().input().GetKeyDown(k);
}
bool Input::GetKeyUp(Key k) {
    return Engine::current().input().GetKeyUp(k);
}

}  // namespace redline
