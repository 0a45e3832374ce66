#pragma once
// Bike templates for tests and benchmarks: the full rig (body, wheel and axle nodes, handlebar,
// sounds, lights, exhaust and a wheel particle template) authored as a bike template is, and the
// straight road they run on.

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "race/bike_control.h"

namespace redline::testing {

inline constexpr float kRoadTop = 0.7f;           // m: a bike placed at y 1.6 stands on it
inline constexpr float kBikeOriginHeight = 0.9f;  // m above the road
inline constexpr float kWheelBase = 1.4f;         // m
inline constexpr float kPlayerLane = 3;           // m
inline constexpr float kOpponentLane = -3;        // m

struct BikeTemplateOptions {
    bool isAIBike = false;
    bool automaticGear = false;
    float wheelSideOffset = 0;  // m: wheel nodes placed off the centre line
    bool wheelParticles = true;
};

// Authoring of one bike: every referenced object carries its field's name.
class BikeTemplate {
  public:
    explicit BikeTemplate(const std::string& name, const BikeTemplateOptions& o = {}) {
        root = GameObject::CreateTemplate(name);
        particleTemplate = GameObject::CreateTemplate("brakeParticleTemplate");
        particleTemplate->AddComponent<ParticleSystem>().enableEmission = false;

        auto& body = root->AddComponent<Rigidbody>();
        body.mass = 250;
        body.angularDrag = 0.05f;
        auto& shell = root->AddComponent<BoxCollider>();
        shell.center = {0, -0.1f, 0};
        shell.size = {0.4f, 0.6f, 1.6f};

        auto& bike = root->AddComponent<BikeControl>();
        bike.isAIBike = o.isAIBike;
        bike.bikeSetting.automaticGear = o.automaticGear;
        // Torques the tyre can put down on this road; the record's defaults spin the rear wheel.
        bike.bikeSetting.bikePower = 12;
        bike.bikeSetting.shiftPower = 15;
        bike.bikeWheels.wheels.AxleFront =
            &Node("AxleFront", *root, {o.wheelSideOffset, -0.55f, kWheelBase / 2});
        bike.bikeWheels.wheels.AxleBack =
            &Node("AxleBack", *root, {o.wheelSideOffset, -0.55f, -kWheelBase / 2});
        bike.bikeWheels.wheels.wheelFront =
            &Wheel("wheelFront", bike.bikeWheels.wheels.AxleFront->gameObject());
        bike.bikeWheels.wheels.wheelBack = &Wheel("wheelBack", bike.bikeWheels.wheels.AxleBack->gameObject());
        bike.bikeSetting.bikeSteer = &Node("bikeSteer", *root, {0, 0.3f, 0.5f});

        bike.bikeSounds.IdleEngine = &Sound("IdleEngine");
        bike.bikeSounds.LowEngine = &Sound("LowEngine");
        bike.bikeSounds.HighEngine = &Sound("HighEngine");
        bike.bikeSounds.lowCrash = &Sound("lowCrash");
        bike.bikeSounds.nitro = &Sound("nitro");
        bike.bikeSounds.switchGear = &Sound("switchGear");
        bike.bikeLights.brakeLights.emplace_back(
            &Node("brakeLights", *root, {0, 0.1f, -0.8f}).gameObject().AddComponent<Light>());
        bike.bikeParticles.shiftParticle1 = &Exhaust("shiftParticle1", -0.1f);
        bike.bikeParticles.shiftParticle2 = &Exhaust("shiftParticle2", 0.1f);
        if (o.wheelParticles) bike.bikeParticles.brakeParticleTemplate = particleTemplate.get();
        bike.bikeSetting.hitGround = {
            HitGround{"street", false, streetSkid, streetRoll, Color::black()},
            HitGround{"dirt", true, dirtSkid, dirtRoll, Color(0.5f, 0.4f, 0.3f)},
        };
        control = &bike;
    }

    // The template's component, to author values before the bike is placed.
    BikeControl& setting() { return *control; }

    // Copies the template into the scene with its origin above the road at lane x and z.
    BikeControl& Place(float x, float z) {
        GameObject& copy =
            GameObject::Instantiate(*root, {x, kRoadTop + kBikeOriginHeight, z}, Quaternion::identity());
        return *copy.GetComponent<BikeControl>();
    }

    // Far above the road: no ground forces, so only the bike's own velocity changes show.
    BikeControl& PlaceInTheAir(float x, float z) {
        GameObject& copy = GameObject::Instantiate(*root, {x, 40, z}, Quaternion::identity());
        return *copy.GetComponent<BikeControl>();
    }

    std::unique_ptr<GameObject> root;
    std::unique_ptr<GameObject> particleTemplate;
    std::shared_ptr<const AudioClip> streetSkid = AudioClip::Create("streetSkid", 1);
    std::shared_ptr<const AudioClip> streetRoll = AudioClip::Create("streetRoll", 1);
    std::shared_ptr<const AudioClip> dirtSkid = AudioClip::Create("dirtSkid", 1);
    std::shared_ptr<const AudioClip> dirtRoll = AudioClip::Create("dirtRoll", 1);

  private:
    static Transform& Node(const std::string& name, GameObject& parent, Vector3 local) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.transform().SetLocalPosition(local);
        return o.transform();
    }
    Transform& Wheel(const std::string& name, GameObject& axle) {
        Transform& t = Node(name, axle, {0, 0, 0});
        t.gameObject().AddComponent<SphereCollider>().radius = 0.3f;
        return t;
    }
    AudioSource& Sound(const std::string& name) {
        auto& source = Node(name, *root, {}).gameObject().AddComponent<AudioSource>();
        source.clip = AudioClip::Create(name, 2);
        source.loop = true;
        source.playOnAwake = false;
        return source;
    }
    ParticleSystem& Exhaust(const std::string& name, float x) {
        auto& p = Node(name, *root, {x, -0.2f, -0.8f}).gameObject().AddComponent<ParticleSystem>();
        p.emissionRate = 0;
        return p;
    }
    BikeControl* control = nullptr;
};

// A static road along +z, tagged "street", its top at kRoadTop.
inline GameObject& BuildRoad(float length = 600) {
    GameObject& road = GameObject::Create("Road");
    road.tag = "street";
    road.transform().SetPosition({0, kRoadTop - 0.5f, length / 2 - 50});
    road.AddComponent<BoxCollider>().size = {20, 1, length};
    return road;
}

}  // namespace redline::testing
