#pragma once
// Bikes shown off a race: the race's own generated model, standing still, and the camera that looks
// at it. The menu's garage and the result page show their bikes with these.

#include <string>

#include "platform/engine/math.h"
#include "race/look/bike_model.h"

namespace redline {

class GameObject;
class Transform;

namespace BikeShowcase {

inline constexpr Color kStageColor{0.05f, 0.06f, 0.09f, 1};

// The model of a bike with this look; without its rider unless `rider`; without meshes (every part
// there, nothing to draw) for a page nobody watches.
GameObject& Model(Transform* parent, std::string name, const BikeLook& look, bool rider, bool meshes = true);
// A camera at `position` looking at `target`, clearing to `background`.
GameObject& Viewer(std::string name, Vector3 position, Vector3 target, float fieldOfView = 40,
                   Color background = kStageColor);
// The light of a showroom: a sun from above and the front left.
GameObject& Light();

}  // namespace BikeShowcase
}  // namespace redline
