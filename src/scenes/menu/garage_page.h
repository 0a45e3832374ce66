#pragma once

#include "scenes/menu/garage_content.h"

namespace redline {

class GameObject;
class MenuManager;
class Transform;

// Menu page 1, "BikeSelection": the garage with its BikeSelection component, arrows, lock, price,
// buy and race buttons, one stats panel per bike and the first-run help. `bikesParent`
// holds the 3D bike models, one child per bike. Built hidden.
GameObject& BuildGaragePage(Transform& canvas, MenuManager& menu, const GarageContent& content,
                            GameObject& bikesParent);

}  // namespace redline
