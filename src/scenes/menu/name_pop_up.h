#pragma once

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// The menu's name pop-up, "NamePop": a text field "NameText" and its "SaveName()" button. Wires the
// manager's NamePop and NameText. Built hidden, on top of every page.
GameObject& BuildNamePopUp(Transform& canvas, MenuManager& menu);

}  // namespace redline
