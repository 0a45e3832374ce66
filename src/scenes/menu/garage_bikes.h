#pragma once
// The 3D side of the menu scene: the menu camera with the menu bike, and the garage camera with one
// model per garage bike under "AllCars"/"BikesParent", each the race's own model of that bike.

#include <vector>

#include "race/look/bike_model.h"

namespace redline {

class GameObject;
class MenuManager;

// Builds the cameras, the light and the bikes (one per entry of `looks`, the generated model's look
// of each garage bike), wires MenuCam, MenuCar, BikeCam and AllCars, and returns the parent of the
// garage bike models ("BikesParent").
GameObject& BuildGarageBikes(MenuManager& menu, const std::vector<BikeLook>& looks);

}  // namespace redline
