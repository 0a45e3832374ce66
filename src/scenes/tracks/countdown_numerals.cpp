/*
 * Builds a canvas with three large numerals at the same spot and hides them, so that the countdown
 * has just to switch one on at a time. Colours turns the style into one colour per numeral,
 * matched by index.
 */
#include "scenes/tracks/countdown_numerals.h"

#include <array>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace redline {
namespace {

// The entries follow the numerals: with "lights" the "3" is red, the "2" amber and the "1" green.
// A style that matches neither name gets the same gold three times.
std::array<Color, 3> Colours(std::string_view style) {
    if (style == "lights")
        return {Color{0.95f, 0.15f, 0.1f, 1}, Color{1, 0.7f, 0.1f, 1}, Color{0.2f, 0.95f, 0.3f, 1}};
    if (style == "neon")
        return {Color{0.2f, 0.95f, 1, 1}, Color{1, 0.25f, 0.85f, 1}, Color{0.95f, 0.95f, 1, 1}};
    return {Color{0.98f, 0.78f, 0.2f, 1}, Color{0.98f, 0.78f, 0.2f, 1}, Color{0.98f, 0.78f, 0.2f, 1}};
}

}  // namespace

GameObject& CountdownNumerals::Build(Transform& parent, std::string_view style) {
    GameObject& counter = GameObject::Create("StartCounter", &parent);
    auto& canvas = counter.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortingOrder = kCanvasOrder;
    const std::array<Color, 3> colours = Colours(style);
    const std::array<const char*, 3> numerals{"3", "2", "1"};
    for (std::size_t k = 0; k < numerals.size(); ++k) {
        GameObject& o = GameObject::Create(numerals[k], &counter.transform());
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = {300, 300};
        rect.SetAnchoredPosition({0, 60});
        auto& label = o.AddComponent<Text>();
        label.text = numerals[k];
        label.fontSize = style == "neon" ? 200 : 220;
        label.color = colours[k];
        label.alignment = TextAnchor::MiddleCenter;
        label.bold = true;
        label.raycastTarget = false;
        // The numeral is switched off, not the canvas, so activating one child is enough to show
        // it while the canvas is active.
        o.SetActive(false);
    }
    return counter;
}

}  // namespace redline
