#pragma once
// How each menu page enters when it is shown: its title drops in from above, its side parts slide
// in from the sides and its bottom row rises, through the interface effects' entrance.

namespace redline {

class GameObject;

// Gives `page` (a menu page, by its name) its entrance; a page without one is left as it is.
void AddPageEntrance(GameObject& page);

}  // namespace redline
