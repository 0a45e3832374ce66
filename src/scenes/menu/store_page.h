#pragma once

#include <vector>

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// Menu page 3, "Store": where the garage sends a player short of coins. It offers a rewarded video
// for coins ("WatchVideo()"), shows the next bike's price and the coins missing, tells how races pay,
// and leads back to the levels. Built hidden.
GameObject& BuildStorePage(Transform& canvas, MenuManager& menu, const std::vector<int>& prices);

}  // namespace redline
