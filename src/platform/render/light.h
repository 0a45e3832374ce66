#pragma once
// A light of the scene. Directional lights shine along the object's forward axis; point lights
// fade to nothing at `range`; spot lights are point lights limited to a cone along forward.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;   // multiplier of colour; brake lights run 0..8
    float range = 10;      // m, point and spot
    float spotAngle = 40;  // degrees, full cone angle
    bool halo = true;      // point and spot lights show a glow at their position when lit

    Light() = default;
    explicit Light(LightType t) : type(t) {}
    Light(const Light&) = default;
};

}  // namespace redline
