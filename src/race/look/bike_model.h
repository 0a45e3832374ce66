#pragma once
// A motorbike made of generated parts: frame, engine, tank, seat, fairing by style, two wheels on
// their own nodes (so they can spin), a headlight, tail and brake lights, an exhaust with its
// nitro flame and a rear-wheel dust emitter, the rider, and the grip and peg markers the rider's
// hands and feet are pinned to. Local frame: forward +z, up +y, wheels on the ground at y = 0.

#include "platform/engine/game_object.h"
#include "race/look/rider_model.h"

namespace redline {

class Light;
class ParticleSystem;

enum class BikeStyle { Sport, Naked, Cruiser, Police };

struct BikeLook {
    BikeStyle style = BikeStyle::Sport;
    Color body{0.85f, 0.1f, 0.08f, 1};
    Color accent{0.95f, 0.95f, 0.95f, 1};
    Color frame{0.15f, 0.15f, 0.17f, 1};
    RiderLook rider;
};

struct BikeParts {
    GameObject* root = nullptr;
    Transform* frontWheel = nullptr;
    Transform* rearWheel = nullptr;
    Transform* handlebar = nullptr;
    GameObject* headLight = nullptr;   // lamp lens and spot light
    GameObject* backLights = nullptr;  // tail lamp, shown on evening tracks
    Light* brakeLight = nullptr;
    ParticleSystem* nitroFlame = nullptr;
    ParticleSystem* wheelDust = nullptr;
    RiderParts rider;
    // IK markers on the bike.
    Transform* rightGrip = nullptr;
    Transform* leftGrip = nullptr;
    Transform* rightPeg = nullptr;
    Transform* leftPeg = nullptr;
    float wheelRadius = 0.32f;  // m
};

class BikeModel {
  public:
    // Without `meshes` the body and the rider have no meshes of their own: every part is there,
    // nothing to draw them with (the wheels and lamps share theirs across bikes).
    static BikeParts Build(std::string name, Transform* parent, const BikeLook& look, bool meshes = true);
};

}  // namespace redline
