#pragma once
// Pages that the stand-ins for outside services put over the game (adverts, web views, toasts, the
// share dialog): root canvases kept across scene loads and drawn above the game's own canvases, so
// they show in the window and in headless snapshots alike. Sizes and positions are design units on
// a 1280 x 720 canvas, relative to the parent's centre.

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/text.h"

namespace redline {

class Button;
class GameObject;
class Image;
class Transform;

namespace Overlay {

// Drawing orders of the overlays; the game's own canvases stay below 100.
inline constexpr int kWebViewOrder = 900;
inline constexpr int kGameServiceOrder = 920;
inline constexpr int kAdvertOrder = 950;
inline constexpr int kTrayOrder = 980;
inline constexpr int kToastOrder = 1000;

inline constexpr Color kShade{0, 0, 0, 0.86f};
inline constexpr Color kCard{0.10f, 0.11f, 0.14f, 1};
inline constexpr Color kButton{0.22f, 0.25f, 0.32f, 1};
inline constexpr Color kStrong{0.16f, 0.45f, 0.85f, 1};

// A root canvas in the scene of kept objects; it is made active.
GameObject& Canvas(std::string name, int sortingOrder);
// A coloured rectangle; it takes pointer hits, so it blocks what lies under it.
Image& Panel(Transform& parent, std::string name, Vector2 position, Vector2 size, Color color);
// A rectangle covering its parent.
Image& Cover(Transform& parent, std::string name, Color color);
Text& Label(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
            int fontSize, Color color = Color::white(), bool bold = false);
// A button with a centred label child named "Label".
Button& TextButton(Transform& parent, std::string name, std::string label, Vector2 position, Vector2 size,
                   Color color = kButton);

}  // namespace Overlay
}  // namespace redline
