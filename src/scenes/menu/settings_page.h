#pragma once
// The menu scene's Settings page (menu page 4): sound and control switches, the player's name field
// and the country flags. The menu scene builder calls this while it builds its canvas.

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// Builds the page under `canvas` (the menu's 1280x720 canvas), named "Settings" and hidden, to be
// `MenuManager.AllMenus[4]`. Its back button is "ShowMenu(0)".
GameObject& BuildSettingsPage(Transform& canvas, MenuManager& menu);

}  // namespace redline
