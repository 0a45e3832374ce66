/*
 * Converts between screen pixels and design units, working the scale out afresh from the current
 * screen size on each call. Enabled canvases are registered with UIEventSystem, whose list
 * AllInDrawOrder filters down to roots and sorts.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"

namespace redline {

float Canvas::scaleFactor() const {
    // At least 1, so that a zero or negative reference size cannot break the division or the
    // logarithm.
    float refW = std::max(referenceResolution.x, 1.0f), refH = std::max(referenceResolution.y, 1.0f);
    // Blended in log space so that a screen twice as wide and half as high keeps scale 1 at 0.5.
    float logW = std::log2(float(Screen::width()) / refW);
    float logH = std::log2(float(Screen::height()) / refH);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // A 2560 x 720 screen on a 1280 x 720 reference gives logs 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixel) const {
    float s = scaleFactor();
    return {screenPixel.x / s, (float(Screen::height()) - screenPixel.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    float s = scaleFactor();
    return {canvasPoint.x * s, float(Screen::height()) - canvasPoint.y * s};
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> roots;
    auto* events = Engine::exists() ? Engine::current().FindSystem<UIEventSystem>() : nullptr;
    if (!events) return roots;
    for (Canvas* c : events->canvases()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* parent = c->gameObject().parentObject();
        // The search begins at the parent so that a canvas does not find itself.
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Must be stable: equal orders keep their place in the event system's list.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void Canvas::OnEnable() {
    UIEventSystem::Current().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* events = Engine::current().FindSystem<UIEventSystem>()) events->RemoveCanvas(*this);
}

}  // namespace redline
