#pragma once
// Interface objects made in code: a child with a rect transform placed against an anchor point of
// its parent, or stretched over the whole parent. The scene builders lay out their pages with these.

#include <string>

#include "platform/engine/math.h"

namespace redline {

class GameObject;
class Transform;

// `anchor` and `pivot` as fractions of the parent's and the node's own rectangle; `position` and
// `size` in design units.
GameObject& CreateUiNode(Transform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                         Vector2 pivot = {0.5f, 0.5f});
GameObject& CreateUiCover(Transform& parent, std::string name);

}  // namespace redline
