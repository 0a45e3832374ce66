/*
 * Builds the interface from a few layers: Panel and Label start from a placed Node, Backdrop from
 * a Cover, and TextButton combines a Panel with a Label. Each builder returns a reference to the
 * new object or component, so callers can style it further or attach children.
 */
#include "scenes/menu/menu_widgets.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_node.h"

namespace redline::MenuWidgets {

GameObject& Canvas(std::string name, int sortingOrder) {
    GameObject& root = GameObject::Create(std::move(name));
    // The qualified name is needed because inside this namespace plain Canvas means this function,
    // not the component.
    auto& canvas = root.AddComponent<redline::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortingOrder = sortingOrder;
    return root;
}

GameObject& Node(Transform& parent, std::string name, Vector2 position, Vector2 size) {
    // Anchoring at one half in both directions measures positions from the parent's centre, so
    // directly under the canvas x runs from -640 to 640 and y from -360 to 360.
    return CreateUiNode(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

GameObject& Cover(Transform& parent, std::string name) {
    return CreateUiCover(parent, std::move(name));
}

Image& Panel(Transform& parent, std::string name, Vector2 position, Vector2 size, Color color) {
    auto& image = Node(parent, std::move(name), position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Image& Backdrop(Transform& parent, std::string name, Color color) {
    auto& image = Cover(parent, std::move(name)).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
            int fontSize, Color color, TextAnchor alignment, bool bold) {
    auto& label = Node(parent, std::move(name), position, size).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.bold = bold;
    // Labels show; the panel or button under them takes the tap.
    label.raycastTarget = false;
    return label;
}

Button& TextButton(Transform& parent, std::string name, std::string label, Vector2 position, Vector2 size,
                   Color color, int fontSize) {
    Image& face = Panel(parent, std::move(name), position, size, color);
    // The label is as large as the face, so the text centres on it. The child's name is relied on
    // elsewhere: the garage page finds its race label by "Label".
    Label(face.transform(), "Label", std::move(label), {0, 0}, size, fontSize, kText,
          TextAnchor::MiddleCenter, true);
    // The Button joins the Image on one object, so its transform is the face itself and badges can
    // be hung from it.
    return face.gameObject().AddComponent<Button>();
}

}  // namespace redline::MenuWidgets
