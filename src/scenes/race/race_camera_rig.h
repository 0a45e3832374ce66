#pragma once
// The cameras of a race, in two calls.
//
// 1. Each track scene's builder calls BuildRaceCameraRig once:
//
//      RaceCameraRig cams = BuildRaceCameraRig({.cinematicShots = {{.zoneCentre = {0, 2, 120},
//                                                                   .cameraPosition = {9, 3, 132}}}});
//
//    It makes "GameCamera" (Camera at depth 0 with CameraShake and a MotionBlur that starts
//    disabled: the race controller shakes and blurs it), its children "MotionParticle" (speed
//    streaks, hidden) and "Particles" (celebration, hidden), the "CameraManager" that drives them,
//    and for every cinematic shot a trigger zone "cinematicCam" across the track with its camera
//    "cinematicCamera" (depth 1, turned to the player's bike every frame, off until the player's
//    bike is inside the zone).
//
// 2. Every bike template calls AddBikeCameras (the player's with view anchors, the opponents'
//    without):
//
//      AddBikeCameras(bikeControl, {.viewAnchors = true});
//
//    It adds, as children of the bike, the view anchors "camsideview" and "camBackview" that the
//    race camera takes its pose from (found by name when the race camera starts, after the race
//    set-up has placed the bikes, so they ride with the player's bike), the three countdown cameras
//    "Cameras0".."Cameras2" (depth 2, hidden; the start sequence shows one per step) into
//    `BikeControl::Cameras`, and the cockpit camera "insideCam" (depth 3, hidden; the race
//    controller's SwitchCam() shows it) into `BikeControl::insideCam`.
//
// The race camera takes the finish view from the level records' `EndCamRef`; the track supplies
// those. Cinematic zones fire on colliders tagged "PlayerCar".

#include <array>
#include <vector>

#include "platform/engine/math.h"

namespace redline {

class BikeControl;
class Camera;
class CameraManager;
class GameObject;
class Transform;

// A camera placement: where it sits and the point it looks at, in the frame of its parent.
struct CameraMount {
    Vector3 position;
    Vector3 lookAt = Vector3::forward();
    float fieldOfView = 60;  // degrees, vertical
};

// A trackside shot: a trigger zone and the camera it switches on.
struct CinematicShot {
    Vector3 zoneCentre;           // m, world
    Vector3 zoneSize{16, 6, 14};  // m: across both lanes
    Vector3 cameraPosition;       // m, world
    float fieldOfView = 40;       // degrees
};

struct RaceCameraRigSettings {
    // Pose before the race camera's first frame, world.
    CameraMount start{{3, 2.5f, -8}, {3, 1, 10}, 60};
    std::vector<CinematicShot> cinematicShots;
};

struct RaceCameraRig {
    CameraManager* manager = nullptr;
    Camera* gameCamera = nullptr;
    GameObject* motionParticle = nullptr;
    GameObject* particles = nullptr;
    std::vector<GameObject*> cinematicZones;    // "cinematicCam", in the order given
    std::vector<GameObject*> cinematicCameras;  // "cinematicCamera", in the same order
};

// Builds the race cameras into the scene being built (or the active one), as roots.
RaceCameraRig BuildRaceCameraRig(const RaceCameraRigSettings& settings = {});

// Placements on a bike, in the bike's frame (m; the bike's origin, z forward).
struct BikeCameraSettings {
    bool viewAnchors = true;  // the player's bikes only: the race camera follows these
    CameraMount sideView{{4.2f, 0.9f, 1.6f}, {0, 0.5f, 0.4f}};
    CameraMount backView{{0.7f, 1.7f, -5.2f}, {0, 0.8f, 6}};
    std::array<CameraMount, 3> countdown{{
        {{0.9f, 0.35f, 2.4f}, {0, 0.6f, 0}, 50},      // front wheel, low
        {{-1.7f, 1.1f, 0.5f}, {0, 0.9f, 0}, 45},      // rider, from the left
        {{1.3f, 0.45f, -2.3f}, {0, 0.5f, 0.3f}, 50},  // rear wheel and exhaust
    }};
    CameraMount cockpit{{0, 1.15f, 0.1f}, {0, 1.0f, 12}, 70};
};

struct BikeCameras {
    GameObject* sideView = nullptr;  // null without view anchors
    GameObject* backView = nullptr;
    std::array<GameObject*, 3> countdown{};
    GameObject* insideCam = nullptr;
};

// Adds the bike's cameras and anchors under `bike`'s object (a template or a live bike) and fills
// its `Cameras` and `insideCam`.
BikeCameras AddBikeCameras(BikeControl& bike, const BikeCameraSettings& settings = {});

}  // namespace redline
