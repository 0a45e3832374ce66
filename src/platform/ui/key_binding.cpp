/*
 * Registers a key binding with UIEventSystem while it is enabled; disabling does nothing more if
 * that system is absent.
 */
#include "platform/ui/key_binding.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_event_system.h"

namespace redline {

void KeyBinding::OnEnable() {
    UIEventSystem::Current().AddBinding(*this);
}

void KeyBinding::OnDisable() {
    if (auto* events = Engine::current().FindSystem<UIEventSystem>()) events->RemoveBinding(*this);
}

}  // namespace redline
