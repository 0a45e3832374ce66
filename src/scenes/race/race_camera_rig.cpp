/*
 * Makes the cameras of a race and settles by depth which one shows when several are active. One
 * entry point builds the scene's own cameras: the race camera with its two child emitters, the
 * manager that holds pointers to them, and a zone and camera pair per cinematic shot. The other
 * hangs cameras and anchors on a bike and writes the cameras into its fields. Both place things
 * through the same mount helper and return plain pointers to what they made.
 */
#include "scenes/race/race_camera_rig.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/motion_blur.h"
#include "platform/render/particle_system.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"
#include "race/camera/cinematic_cam.h"
#include "race/camera/cinematic_look_at.h"

namespace redline {

namespace {

// Which camera renders: the highest depth among the active ones.
constexpr float kRaceCameraDepth = 0;
constexpr float kCinematicDepth = 1;
constexpr float kCountdownDepth = 2;
// Above the countdown depth, so the cockpit view wins if both are active.
constexpr float kCockpitDepth = 3;

void Place(Transform& t, const CameraMount& mount) {
    t.SetLocalPosition(mount.position);
    const Vector3 look = mount.lookAt - mount.position;
    // A mount that looks at its own position has no direction, so the rotation is left alone. The
    // limit on the squared length equals a distance of 0.1 mm.
    if (look.sqrMagnitude() > 1e-8f) t.SetLocalRotation(Quaternion::LookRotation(look));
}

// With a null parent the camera becomes a root, so the mount's local pose is also its world pose.
GameObject& MountedCamera(std::string name, Transform* parent, const CameraMount& mount, float depth) {
    auto& go = GameObject::Create(std::move(name), parent);
    Place(go.transform(), mount);
    auto& camera = go.AddComponent<Camera>();
    camera.fieldOfView = mount.fieldOfView;
    camera.depth = depth;
    return go;
}

GameObject& Anchor(const char* name, Transform& parent, const CameraMount& mount) {
    auto& go = GameObject::Create(name, &parent);
    Place(go.transform(), mount);
    return go;
}

// Streaks rushing past the lens, from a wide disc ahead of the camera towards it.
GameObject& SpeedStreaks(Transform& camera) {
    auto& go = GameObject::Create("MotionParticle", &camera);
    go.transform().SetLocalPosition({0, 0, 9});
    // Turned half round so the streaks fly back at the camera: 30 m/s for 0.3 s covers the 9 m
    // from the emitter to the lens, so a streak dies about as it arrives.
    go.transform().SetLocalEulerAngles({0, 180, 0});
    auto& streaks = go.AddComponent<ParticleSystem>();
    streaks.emissionRate = 70;
    streaks.startColor = {1, 1, 1, 0.45f};
    streaks.startSize = 0.04f;
    streaks.endSize = 1;
    streaks.startSpeed = 30;
    streaks.startLifetime = 0.3f;
    streaks.coneAngle = 8;
    streaks.shapeRadius = 3.5f;
    streaks.endAlpha = 0;
    streaks.blend = BlendMode::Additive;
    go.SetActive(false);
    return go;
}

// Confetti thrown up in front of the camera after a win.
GameObject& Celebration(Transform& camera) {
    auto& go = GameObject::Create("Particles", &camera);
    go.transform().SetLocalPosition({0, -1.5f, 6});
    go.transform().SetLocalEulerAngles({-90, 0, 0});
    auto& confetti = go.AddComponent<ParticleSystem>();
    confetti.emissionRate = 120;
    confetti.startColor = {1, 0.85f, 0.2f, 1};
    confetti.startSize = 0.12f;
    confetti.endSize = 0.8f;
    confetti.startSpeed = 7;
    confetti.startLifetime = 2;
    confetti.coneAngle = 35;
    confetti.gravityModifier = 0.4f;
    confetti.endAlpha = 0.3f;
    go.SetActive(false);
    return go;
}

// The zone and its camera are separate roots, linked by the zone's component. Both lists in the
// rig grow together, so index i in one matches index i in the other.
void AddCinematicShot(const CinematicShot& shot, RaceCameraRig& rig) {
    auto& cameraObject = GameObject::Create("cinematicCamera");
    cameraObject.transform().SetPosition(shot.cameraPosition);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    camera.depth = kCinematicDepth;
    cameraObject.AddComponent<Cinematiclookat>();

    auto& zone = GameObject::Create("cinematicCam");
    zone.transform().SetPosition(shot.zoneCentre);
    auto& volume = zone.AddComponent<BoxCollider>();
    volume.size = shot.zoneSize;
    // A trigger reports the bike without stopping it.
    volume.isTrigger = true;
    zone.AddComponent<cinematicCam>().cinematicCamera = &cameraObject;

    rig.cinematicZones.push_back(&zone);
    rig.cinematicCameras.push_back(&cameraObject);
}

}  // namespace

RaceCameraRig BuildRaceCameraRig(const RaceCameraRigSettings& settings) {
    RaceCameraRig rig;
    auto& cameraObject = MountedCamera("GameCamera", nullptr, settings.start, kRaceCameraDepth);
    rig.gameCamera = cameraObject.GetComponent<Camera>();
    cameraObject.AddComponent<CameraShake>();
    // The race controller switches it on while nitro is held.
    cameraObject.AddComponent<MotionBlur>().SetEnabled(false);
    rig.motionParticle = &SpeedStreaks(cameraObject.transform());
    rig.particles = &Celebration(cameraObject.transform());

    auto& managerObject = GameObject::Create("CameraManager");
    managerObject.SetActive(false);  // fields first, then creation
    rig.manager = &managerObject.AddComponent<CameraManager>();
    rig.manager->GameCamera = rig.gameCamera;
    rig.manager->MotionParticle = rig.motionParticle;
    rig.manager->Particles = rig.particles;
    managerObject.SetActive(true);

    for (const CinematicShot& shot : settings.cinematicShots) AddCinematicShot(shot, rig);
    return rig;
}

BikeCameras AddBikeCameras(BikeControl& bike, const BikeCameraSettings& settings) {
    BikeCameras made;
    Transform& root = bike.transform();
    if (settings.viewAnchors) {
        made.sideView = &Anchor("camsideview", root, settings.sideView);
        made.backView = &Anchor("camBackview", root, settings.backView);
    }
    // Drops what the list held, so entry k is the camera named "Cameras" plus k and a repeated
    // call does not append to the old ones.
    bike.Cameras.clear();
    for (std::size_t k = 0; k < settings.countdown.size(); ++k) {
        auto& cam =
            MountedCamera("Cameras" + std::to_string(k), &root, settings.countdown[k], kCountdownDepth);
        // Left active at depth 2, it would outrank the race and cinematic cameras.
        cam.SetActive(false);
        made.countdown[k] = &cam;
        bike.Cameras.emplace_back(&cam);
    }
    auto& cockpit = MountedCamera("insideCam", &root, settings.cockpit, kCockpitDepth);
    cockpit.SetActive(false);
    made.insideCam = &cockpit;
    bike.insideCam = &cockpit;
    return made;
}

}  // namespace redline
