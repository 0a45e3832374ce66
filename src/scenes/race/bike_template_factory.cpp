/*
 * Turns one bike record into a finished template object. The physics body comes first, then the
 * generated model, whose parts (wheels, handlebar, lights, emitters, rider) are renamed, moved or
 * wired into a BikeControl. The helpers share two things: the root object, which gains child nodes
 * for axles, sounds and cameras, and the BikeParts pointers into the model. The model must
 * therefore exist before the wheels, particles, rider or police lights are set up. Opponent and
 * player bikes take the same path and differ in tag, HUD controller and camera anchors.
 */
#include "scenes/race/bike_template_factory.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "race/bike_control.h"
#include "race/content/particle_looks.h"
#include "race/look/bike_model.h"
#include "race/look/rider_pose.h"
#include "race/props/police_lights.h"
#include "race/rider/bike_animation.h"
#include "race/sound/game_sounds.h"
#include "race_flow/bike_hud_controller.h"
#include "scenes/race/race_camera_rig.h"

namespace redline {
namespace {

constexpr float kHalfWheelBase = 0.71f;  // m: the model's axles sit this far before and behind the origin
constexpr float kSirenVolume = 0.3f;     // under the engines: a race, not a chase

// The position is in the parent's frame, so a node placed here rides along with the bike.
Transform& Node(Transform& parent, std::string name, Vector3 local) {
    GameObject& o = GameObject::Create(std::move(name), &parent);
    o.transform().SetLocalPosition(local);
    return o.transform();
}

// Each sound gets a child node of its own, named after the field that will point to it, so volumes
// and clips can be changed independently.
AudioSource& Sound(Transform& root, const char* field, const std::string& clip, bool loop, bool playOnAwake) {
    auto& source = Node(root, field, {0, 0, 0}).gameObject().AddComponent<AudioSource>();
    source.clip = GameSounds::Get(clip);
    source.loop = loop;
    source.playOnAwake = playOnAwake;
    if (playOnAwake) source.SetVolume(0);  // the engine sound fades its layers in
    return source;
}

// The model's wheel meshes move under axle nodes, which the suspension moves; the meshes spin.
Transform& MountWheel(Transform& root, Transform& wheel, const char* wheelName, const char* axleName, float z,
                      float radius) {
    // The axle hangs from the bike's root, not from the model, so the origin height is subtracted
    // here. A wheel of radius 0.3 gives y = 0.3 - 0.9 = -0.6, which puts the axle 0.3 m above the
    // road and the tyre just touching it.
    Transform& axle = Node(root, axleName, {0, radius - BikeTemplateFactory::kOriginHeight, z});
    wheel.SetParent(&axle, false);
    // Clears the offset the wheel had inside the model; otherwise it would be added to the axle's
    // position.
    wheel.SetLocalPosition({0, 0, 0});
    wheel.gameObject().name = wheelName;
    wheel.gameObject().AddComponent<SphereCollider>().radius = radius;
    return wheel;
}

void AddBody(GameObject& root, const BikeRecord& r) {
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = r.mass;
    body.drag = r.drag;
    body.angularDrag = r.angularDrag;
    auto& shell = root.AddComponent<BoxCollider>();
    // The box spans y -0.4 to 0.2 around the origin, which is 0.5 to 1.1 m above the road at rest,
    // so it stays clear of the ground and leaves contact to the wheels.
    shell.center = {0, -0.1f, 0};
    shell.size = {0.4f, 0.6f, 2 * BikeControl::kShellHalfLength};
}

void AddSounds(Transform& root, BikeControl& bike, const BikeSoundChoice& s) {
    bike.bikeSounds.IdleEngine = &Sound(root, "IdleEngine", s.IdleEngine, true, true);
    bike.bikeSounds.LowEngine = &Sound(root, "LowEngine", s.LowEngine, true, true);
    bike.bikeSounds.HighEngine = &Sound(root, "HighEngine", s.HighEngine, true, true);
    bike.bikeSounds.lowCrash = &Sound(root, "lowCrash", s.lowCrash, false, false);
    bike.bikeSounds.nitro = &Sound(root, "nitro", s.nitro, true, false);
    // Nitro loops but does not play on awake, so Sound() left its volume alone; it is silenced
    // here.
    bike.bikeSounds.nitro->SetVolume(0);
    bike.bikeSounds.switchGear = &Sound(root, "switchGear", s.switchGear, false, false);
}

void AddParticles(GameObject& root, const BikeParts& parts, BikeControl& bike, const BikeParticleChoice& p) {
    // The model's dust emitter is the template the wheel effects copy under each wheel.
    ParticleSystem& dust = *parts.wheelDust;
    dust.gameObject().name = "brakeParticleTemplate";
    ParticleLooks::ApplyWheel(p.wheel, dust);
    bike.bikeParticles.brakeParticleTemplate = &dust.gameObject();

    ParticleSystem& left = *parts.nitroFlame;
    left.gameObject().name = "shiftParticle1";
    // The look goes on before the second flame is made from this emitter below, so both sides
    // match.
    ParticleLooks::ApplyExhaust(p.exhaust, left);
    // A twin flame on the other side of the tail.
    Vector3 at = left.transform().localPosition();
    // Only x is mirrored: an exhaust at x 0.2 gets its twin at x -0.2, with the same height, depth
    // and rotation.
    Transform& rightNode = Node(*left.transform().parent(), "shiftParticle2", {-at.x, at.y, at.z});
    rightNode.SetLocalRotation(left.transform().localRotation());
    bike.bikeParticles.shiftParticle1 = &left;
    bike.bikeParticles.shiftParticle2 = &rightNode.gameObject().AddComponent<ParticleSystem>(left);
}

std::vector<HitGround> Surfaces(const std::vector<SurfaceRecord>& records) {
    // Keeps the order of the records and resolves their sound names to clips once, while the
    // template is built.
    std::vector<HitGround> out;
    out.reserve(records.size());
    for (const SurfaceRecord& s : records)
        out.push_back(
            {s.tag, s.grounded, GameSounds::Get(s.brakeSound), GameSounds::Get(s.groundSound), s.brakeColor});
    return out;
}

void AddRider(GameObject& root, const BikeParts& parts, bool animate) {
    auto& rider = parts.rider.root->AddComponent<BikeAnimation>();
    // The components are switched off rather than left out, and the wiring below still runs, so
    // the rider has the same structure either way.
    if (!animate) {
        rider.SetEnabled(false);
        if (auto* animator = parts.rider.root->GetComponent<Animator>()) animator->SetEnabled(false);
        if (auto* pose = parts.rider.root->GetComponent<RiderPose>()) pose->SetEnabled(false);
    }
    rider.myBike = &root.transform();
    rider.ikActive = true;
    rider.IKPoints.rightHand = parts.rightGrip;
    rider.IKPoints.leftHand = parts.leftGrip;
    rider.IKPoints.rightFoot = parts.rightPeg;
    rider.IKPoints.leftFoot = parts.leftPeg;
}

void AddPoliceLights(GameObject& root) {
    auto& police = root.AddComponent<PoliceLights>();
    police.activeLight = true;  // a police bike races with its lights going
    police.policeAudioSource = &Sound(root.transform(), "policeAudioSource", "SirenWail", true, false);
    police.policeAudioSource->SetVolume(kSirenVolume);
    police.policeAudioClips = {GameSounds::Get(GameSound::SirenWail), GameSounds::Get(GameSound::SirenYelp)};
    // The true argument includes inactive objects, so lamps that start hidden are found too. They
    // are matched by object name, so renaming them in the model would leave these lists empty.
    for (Light* light : root.GetComponentsInChildren<Light>(true)) {
        const std::string& name = light->gameObject().name;
        if (name == "RedLight") police.RedLights.emplace_back(light);
        if (name == "BlueLight") police.BlueLights.emplace_back(light);
    }
}

}  // namespace

std::unique_ptr<GameObject> BikeTemplateFactory::Build(const BikeRecord& r,
                                                       const BikeTemplateOptions& options) {
    std::unique_ptr<GameObject> root = GameObject::CreateTemplate(r.name);
    // The cinematic camera zones react to the "PlayerCar" tag, so an opponent must not carry it.
    root->tag = r.isAIBike ? "Untagged" : "PlayerCar";
    AddBody(*root, r);

    BikeParts parts = BikeModel::Build("Model", &root->transform(), r.appearance, options.meshes);
    // The model is built with its origin at road level, while the bike's origin rides above it;
    // lowering the model makes the two agree.
    parts.root->transform().SetLocalPosition({0, -kOriginHeight, 0});

    auto& bike = root->AddComponent<BikeControl>();
    bike.isAIBike = r.isAIBike;
    bike.bikeSetting = r.setting;
    // Must follow the copy of the whole setting above, which would otherwise overwrite the surface
    // list.
    bike.bikeSetting.hitGround = Surfaces(r.surfaces);
    bike.bikeWheels.setting = r.wheel;
    // The records' shift point starts at the first forward gear's.
    if (bike.bikeSetting.ShiftUPRPM_G.size() > 1 && bike.bikeSetting.ShiftUPRPM_G[1] > 0)
        bike.bikeSetting.shiftUpRPM = bike.bikeSetting.ShiftUPRPM_G[1];

    Transform& t = root->transform();
    ConnectWheel& w = bike.bikeWheels.wheels;
    w.wheelFront =
        &MountWheel(t, *parts.frontWheel, "wheelFront", "AxleFront", kHalfWheelBase, r.wheel.Radius);
    w.wheelBack = &MountWheel(t, *parts.rearWheel, "wheelBack", "AxleBack", -kHalfWheelBase, r.wheel.Radius);
    // Valid only once MountWheel has run, because it makes the axle node the wheel's parent.
    w.AxleFront = w.wheelFront->parent();
    w.AxleBack = w.wheelBack->parent();

    parts.handlebar->gameObject().name = "bikeSteer";
    bike.bikeSetting.bikeSteer = parts.handlebar;
    bike.HeadLight = parts.headLight;
    bike.BacklightsObj = parts.backLights;
    parts.brakeLight->gameObject().name = "brakeLights";
    bike.bikeLights.brakeLights = {parts.brakeLight};

    AddSounds(t, bike, r.sounds);
    AddParticles(*root, parts, bike, r.particles);
    AddRider(*root, parts, options.animateRider);
    if (r.policeLights) AddPoliceLights(*root);
    if (!r.isAIBike) root->AddComponent<BikeHUDController>();
    // Opponents still get the countdown and cockpit cameras, but not the anchors the race camera
    // follows.
    AddBikeCameras(bike, {.viewAnchors = !r.isAIBike});
    return root;
}

}  // namespace redline
