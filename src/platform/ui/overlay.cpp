/*
 * Builds overlay pages in code: Canvas makes a root object kept across scene loads, and the other
 * functions hang nodes under the parent they are given. Each returns the component it added, so
 * the caller can adjust it or use its transform as the next parent.
 */
#include "platform/ui/overlay.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_node.h"

namespace redline::Overlay {

GameObject& Canvas(std::string name, int sortingOrder) {
    GameObject& root = GameObject::Create(std::move(name));
    // Kept before anything is added, so that its parts wake in the live scene of kept objects.
    SceneManager::DontDestroyOnLoad(root);
    // Qualified because plain Canvas names the function inside this namespace.
    auto& canvas = root.AddComponent<redline::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortingOrder = sortingOrder;
    return root;
}

// The anchor of (0.5, 0.5) makes `position` an offset from the parent's centre.
Image& Panel(Transform& parent, std::string name, Vector2 position, Vector2 size, Color color) {
    auto& image = CreateUiNode(parent, std::move(name), {0.5f, 0.5f}, position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Image& Cover(Transform& parent, std::string name, Color color) {
    auto& image = CreateUiCover(parent, std::move(name)).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
            int fontSize, Color color, bool bold) {
    auto& label = CreateUiNode(parent, std::move(name), {0.5f, 0.5f}, position, size).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.bold = bold;
    // Graphics take pointer hits by default; a label must let them through to the button or panel
    // behind it.
    label.raycastTarget = false;
    return label;
}

Button& TextButton(Transform& parent, std::string name, std::string label, Vector2 position, Vector2 size,
                   Color color) {
    Image& face = Panel(parent, std::move(name), position, size, color);
    face.sprite = "button";
    // The same size as the face and at offset 0, so the centred text sits in the middle of the
    // button.
    Label(face.transform(), "Label", std::move(label), {0, 0}, size, 28, Color::white(), true);
    // Image and Button share one object, with the label as its child.
    return face.gameObject().AddComponent<Button>();
}

}  // namespace redline::Overlay
