#pragma once
// A list of listeners an interface element calls (a button's click, a text field's end of edit).
// A listener bound to a component is skipped once that component is destroyed, and when the element
// is copied with its template, a listener bound to a component of the same template follows the copy.

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace redline {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Calls target.*method; nothing once the target is gone.
    template <class T>
    void AddListener(T& target, void (T::*method)(Args...)) {
        AddListener([ref = Ref<T>(target), method](Args... args) {
            if (T* t = ref.get()) (t->*method)(args...);
        });
    }
    // Calls call(target, args...), for bound arguments: AddListener(menu, [](MenuManager& m) { m.ShowMenu(1);
    // }).
    template <class T, class F>
    void AddListener(T& target, F call) {
        AddListener([ref = Ref<T>(target), call = std::move(call)](Args... args) {
            if (T* t = ref.get()) call(*t, args...);
        });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    // Runs on a copy of the list, so listeners may add or remove listeners.
    void Invoke(Args... args) const {
        std::vector<Listener> calls = listeners_;
        for (const auto& call : calls) call(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace redline
