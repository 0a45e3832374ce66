#pragma once

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// Menu page 3, "Store": where the garage sends a player short of coins; it tells how coins are
// earned. Built hidden.
GameObject& BuildStorePage(Transform& canvas, MenuManager& menu);

}  // namespace redline
