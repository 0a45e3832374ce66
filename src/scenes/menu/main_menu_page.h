#pragma once

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// Menu page 0, "MainMenu": title, coin balance and the buttons to every other page, the quick race
// (with its lock badge and hint) and the name pop-up. Wires the manager's MoneyAvail,
// QuicRacekLock and quickText. Built hidden.
GameObject& BuildMainMenuPage(Transform& canvas, MenuManager& menu);

}  // namespace redline
