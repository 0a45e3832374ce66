#pragma once
// One bike as content/bikes.json describes it: the tuning records, the body, and the sounds,
// particles and surfaces chosen by name. The template factory turns it into a bike template.

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "race/bike_records.h"
#include "race/look/bike_model.h"

namespace redline {

// Clip names of the generated game sounds ("EngineHigh", ...).
struct BikeSoundChoice {
    std::string IdleEngine = "EngineIdle";
    std::string LowEngine = "EngineLow";
    std::string HighEngine = "EngineHigh";
    std::string lowCrash = "Crash";
    std::string nitro = "Nitro";
    std::string switchGear = "GearChange";
};

// Effect names of the particle looks (see ParticleLooks).
struct BikeParticleChoice {
    std::string wheel = "TyreSmoke";
    std::string exhaust = "NitroBlue";
};

// A ground surface the wheel effects know: a HitGround with its clips by name.
struct SurfaceRecord {
    std::string tag = "street";
    bool grounded = false;
    std::string brakeSound = "SkidAsphalt";
    std::string groundSound = "RollAsphalt";
    Color brakeColor{0.75f, 0.75f, 0.75f, 0.6f};
};

struct BikeRecord {
    std::string name;
    int look = 1;         // position (1-based) of the generated model's look in the file's looks
    BikeLook appearance;  // that look, filled in when the file is read
    bool isAIBike = false;
    bool policeLights = false;  // carries flashing lights and a siren
    float mass = 250;           // kg
    float drag = 0;             // 1/s
    float angularDrag = 0.05f;  // 1/s
    BikeSetting setting;        // scene references stay empty: the factory fills them
    WheelSetting wheel;
    BikeSoundChoice sounds;
    BikeParticleChoice particles;
    std::vector<SurfaceRecord> surfaces;
};

}  // namespace redline
