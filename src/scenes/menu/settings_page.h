#pragma once
// The menu scene's Settings page (menu page 4): sound and control switches, the player's name field
// and the country flags. The menu scene builder calls this while it builds its canvas.

namespace redline {

class GameObject;
class Transform;

// Builds the page under `canvas` (the menu's 1280x720 canvas), named "Settings" and hidden, so that
// `MenuManager.AllMenus[4]` can be the object returned. Its back button is "ShowMenu(0)".
GameObject& BuildSettingsPage(Transform& canvas);

}  // namespace redline
