#pragma once
// Component look-ups for the interface walk, which asks every element for several components per
// frame. dynamic_cast pays a type-name compare for each type it rules out; these compare the exact
// type instead, so they serve only classes that are final.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/game_object.h"

namespace redline::ui_lookup {

template <class T>
[[nodiscard]] T* Exact(const GameObject& object) {
    static_assert(std::is_final_v<T>, "exact look-ups would miss subclasses");
    static const std::string* const name = &detail::TypeNameOf(typeid(T));
    for (const auto& c : object.components())
        if (&c->typeName() == name) return static_cast<T*>(c.get());
    return nullptr;
}

// Visits every component but the transform that is a T.
template <class T, class F>
void EachOf(const GameObject& object, F&& visit) {
    const auto& list = object.components();
    for (std::size_t i = 1; i < list.size(); ++i)
        if (auto* t = dynamic_cast<T*>(list[i].get())) visit(*t);
}

}  // namespace redline::ui_lookup
