#pragma once
// Small interface scenes for the UI tests: a 1280 x 720 canvas on a screen of the same size, so a
// screen pixel is a design unit (with y flipped).

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace redline::testing {

inline GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto& go = GameObject::Create(name);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortingOrder = sortingOrder;
    return go;
}

// An element of `size` whose centre sits `centre` from its parent's centre.
inline GameObject& MakeRect(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto& go = GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(centre);
    return go;
}

inline GameObject& MakePanel(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto& go = MakeRect(parent, name, centre, size);
    go.AddComponent<Image>();
    return go;
}

// Records the events a button sends, as "name.down", "name.up", "name.click".
struct ButtonLog {
    std::vector<std::string> events;
    Button& Watch(GameObject& go) {
        auto* b = go.GetComponent<Button>();
        if (!b) b = &go.AddComponent<Button>();
        std::string n = go.name;
        b->onPointerDown.AddListener([this, n] { events.push_back(n + ".down"); });
        b->onPointerUp.AddListener([this, n] { events.push_back(n + ".up"); });
        b->onClick.AddListener([this, n] { events.push_back(n + ".click"); });
        return *b;
    }
};

inline GameObject& MakeButton(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                              ButtonLog& log) {
    auto& go = MakePanel(parent, name, centre, size);
    log.Watch(go);
    return go;
}

// Screen pixel of a point given from the canvas centre (y up).
inline Vector2 ScreenAt(Vector2 fromCentre) {
    return {640 + fromCentre.x, 360 - fromCentre.y};
}

}  // namespace redline::testing
