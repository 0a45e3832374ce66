#pragma once
// Small builders for the front-end scenes' interface: placed nodes, coloured panels, labels and
// labelled buttons on a 1280 x 720 canvas whose origin is its centre. Positions and sizes are
// design units relative to the parent's centre.

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/text.h"

namespace redline {

class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;

namespace MenuWidgets {

inline constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
inline constexpr Color kPanel{0.13f, 0.15f, 0.20f, 0.96f};
inline constexpr Color kCard{0.13f, 0.15f, 0.20f, 1};  // pop-ups hide what lies under them
inline constexpr Color kButton{0.20f, 0.23f, 0.30f, 1};
inline constexpr Color kAccent{0.86f, 0.14f, 0.10f, 1};
inline constexpr Color kGold{0.98f, 0.78f, 0.20f, 1};
inline constexpr Color kGo{0.15f, 0.58f, 0.27f, 1};
inline constexpr Color kShade{0, 0, 0, 0.72f};
inline constexpr Color kText = Color::white();
inline constexpr Color kDimText{0.70f, 0.73f, 0.80f, 1};

// A root object with a Canvas of the reference resolution 1280 x 720.
GameObject& Canvas(std::string name, int sortingOrder = 0);
// An empty interface node; it takes no pointer hits.
GameObject& Node(Transform& parent, std::string name, Vector2 position, Vector2 size);
// A node that covers its parent.
GameObject& Cover(Transform& parent, std::string name);
// A plain coloured rectangle; it blocks the pointer over what lies under it.
Image& Panel(Transform& parent, std::string name, Vector2 position, Vector2 size, Color color);
// A panel covering its parent.
Image& Backdrop(Transform& parent, std::string name, Color color);
Text& Label(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
            int fontSize, Color color = kText, TextAnchor alignment = TextAnchor::MiddleCenter,
            bool bold = false);
// A coloured button with a centred label child named "Label".
Button& TextButton(Transform& parent, std::string name, std::string label, Vector2 position, Vector2 size,
                   Color color = kButton, int fontSize = 28);

}  // namespace MenuWidgets
}  // namespace redline
