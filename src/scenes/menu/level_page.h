#pragma once

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// Menu page 2, "LevelSelection": six sets of five "Level (N)" buttons with their locks, the arrows
// between sets and the tutorial pop-ups. Built hidden.
GameObject& BuildLevelPage(Transform& canvas, MenuManager& menu);

}  // namespace redline
