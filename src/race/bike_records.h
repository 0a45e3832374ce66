#pragma once
// The records a bike carries: its tuning, its wheel rig, lights, sounds and particle choices. All are
// plain values owned by one BikeControl; a template's authored values are copied with the bike.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class AudioClip;
class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
class Transform;
class WheelCollider;

// A ground surface the wheel effects know, matched by its collider's scene tag.
struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // loose ground: throws particles under a rolling wheel
    std::shared_ptr<const AudioClip> brakeSound;
    std::shared_ptr<const AudioClip> groundSound;
    Color brakeColor;  // start colour of the wheel particles on this surface
};

// The tuning record. Angles in degrees, engine speeds in rpm, torques in N·m, speeds in display
// units (m/s × 2.7).
struct BikeSetting {
    bool showNormalGizmos = false;  // editor aid only
    std::vector<HitGround> hitGround;
    std::vector<Ref<Transform>> cameraSwitchView;  // fixed viewpoints for the chase camera
    Ref<Transform> bikeSteer;                      // handlebar node
    float maxWheelie = 40;
    float speedWheelie = 30;           // 1/s: wheelie growth and decay rate
    float slipBrake = 3;               // rear slip factor approached in a burnout
    float springs = 35000;             // N/m
    float dampers = 4000;              // N·s/m
    float bikePower = 120;             // N·m
    float shiftPower = 150;            // N·m while nitro burns
    float brakePower = 8000;           // N·m
    Vector3 shiftCentre{0, -0.6f, 0};  // m, centre of mass in the body's frame
    float maxSteerAngle = 30;          // degrees
    std::vector<float> ShiftUPRPM_G = {4000, 4000, 4000, 4000, 4000, 4000};  // rpm per gear index
    float shiftUpRPM = 4000;                                                 // rpm
    float idleRPM = 700;                                                     // rpm
    float stiffness = 1;
    bool automaticGear = true;
    std::vector<float> gears = {-10, 9, 6, 4.5f, 3, 2.5f};  // ratios; index 0 is reverse
    float LimitBackwardSpeed = 60;                          // display units
    float LimitForwardSpeed = 220;                          // display units
};

// One record serves both wheels.
struct WheelSetting {
    float Radius = 0.3f;    // m
    float Weight = 1000;    // kg, the wheel collider's mass
    float Distance = 0.2f;  // m of suspension travel
};

struct ConnectWheel {
    Ref<Transform> wheelFront;  // visible wheels: they spin
    Ref<Transform> wheelBack;
    Ref<Transform> AxleFront;  // axles: they follow the suspension
    Ref<Transform> AxleBack;
};

struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
};

// One per wheel, built by the start routine.
struct WheelComponent {
    Ref<Transform> wheel;
    Ref<Transform> axle;
    Ref<WheelCollider> collider;
    Vector3 startPos;    // m: the axle's local position at start
    float rotation = 0;  // degrees, 0..360: spin angle of the visible wheel
    float maxSteer = 0;  // degrees at full steering input
    bool drive = false;  // receives engine torque
};

struct BikeLights {
    std::vector<Ref<Light>> brakeLights;
};

struct BikeSounds {
    Ref<AudioSource> IdleEngine;
    Ref<AudioSource> LowEngine;
    Ref<AudioSource> HighEngine;
    Ref<AudioSource> lowCrash;
    Ref<AudioSource> nitro;
    Ref<AudioSource> switchGear;
};

struct BikeParticles {
    Ref<GameObject> brakeParticleTemplate;  // wheel emitter template, copied per wheel
    Ref<ParticleSystem> shiftParticle1;     // nitro exhaust
    Ref<ParticleSystem> shiftParticle2;
};

}  // namespace redline
