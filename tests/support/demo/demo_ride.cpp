/*
 * Moves both bikes and the camera from one clock, time_, which Update advances by the frame time
 * before anything else. Both riders pass through Move, which integrates speed and position and
 * derives wheels, lights, particles, engine sound and animator values from them. FollowCamera runs
 * last because it reads the position and speed that Move has just set for the player.
 */
#include "support/demo/demo_ride.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/light.h"
#include "platform/render/motion_blur.h"
#include "platform/render/particle_system.h"

namespace redline {

void DemoRide::Move(Rider& r, float dt, float t) {
    bool launched = t > launchDelay;
    bool nitro = &r == &player && t > launchDelay + 2.5f && t < launchDelay + 4.5f;
    if (launched) {
        // Pull fades to nothing as speed nears topSpeed: the player's 9.5 at rest is 4.75 at 29 of
        // 58 m/s, or 8.55 there with nitro. Nitro therefore gets the bike to its top speed sooner
        // but does not raise it.
        float a = r.acceleration * (1 - r.speed / r.topSpeed) * (nitro ? 1.8f : 1);
        r.speed = std::max(0.0f, r.speed + a * dt);
    }
    Transform& t0 = r.parts.root->transform();
    t0.SetPosition(t0.position() + Vector3(0, 0, r.speed * dt));
    float spin = r.speed / r.parts.wheelRadius * Mathf::Rad2Deg * dt;
    r.parts.frontWheel->Rotate(Vector3::right(), spin);
    r.parts.rearWheel->Rotate(Vector3::right(), spin);
    // A small wheelie off the line.
    float lift = launched ? Mathf::Clamp01(1 - (t - launchDelay) / 1.2f) * 6 : 0;
    // Set afresh from the time, not added up: 6 degrees at the launch, 3 after 0.6 s, 0 from 1.2 s
    // on.
    t0.SetRotation(Quaternion::Euler(-lift, 0, 0));
    r.parts.brakeLight->intensity = Mathf::Lerp(r.parts.brakeLight->intensity, launched ? 0 : 8, 0.1f);
    r.parts.wheelDust->enableEmission = launched && t < launchDelay + 2.2f;
    r.parts.nitroFlame->emissionRate =
        Mathf::Lerp(r.parts.nitroFlame->emissionRate, nitro ? 160 : 0, 10 * dt);
    if (auto* engine = r.parts.root->GetComponent<AudioSource>()) {
        // The engine sings up through each gear and drops back at the shift.
        float inGear = std::fmod(std::max(0.0f, t - launchDelay), 1.6f) / 1.6f;
        engine->SetPitch(launched ? 1.0f + inGear * 0.9f + r.speed / r.topSpeed * 0.2f
                                  : 1.0f + 0.3f * std::fabs(std::sin(t * 5)));
        engine->SetVolume(&r == &player ? 0.55f : 0.25f);
    }
    if (auto* anim = r.parts.rider.root->GetComponent<Animator>()) {
        anim->SetFloat("speed", r.speed * 2.7f);
        anim->SetFloat("right", 0);
        anim->SetBool("grounded", true);
    }
}

void DemoRide::FollowCamera(float dt) {
    if (!camera) return;
    Transform& cam = camera->transform();
    Vector3 bike = player.parts.root->transform().position();
    // Side view on the line and in first gear, behind the bike once it runs.
    float behind = Mathf::Clamp01((time_ - launchDelay - 0.8f) / 1.5f);
    Vector3 side = bike + Vector3(3.6f, 1.3f, 1.2f);
    Vector3 back = bike + Vector3(1.4f, 1.6f, -4.6f);
    // The polynomial eases the move in and out: behind = 0.25 gives about 0.16, 0.5 gives 0.5. The
    // swing starts 0.8 s after the launch and ends at 2.3 s.
    Vector3 want = Vector3::Lerp(side, back, behind * behind * (3 - 2 * behind));
    cam.SetPosition(want);
    cam.LookAt(bike + Vector3(-0.3f, 0.8f, 2.0f + 6 * behind));
    camera->fieldOfView = Mathf::Clamp(player.speed * 2.7f / 10 + 55, 55, 80);
    if (auto* blur = camera->gameObject().GetComponent<MotionBlur>()) {
        bool nitro = time_ > launchDelay + 2.5f && time_ < launchDelay + 4.5f;
        // The effect stays enabled after the burn until its distance has faded to 0.01; falling
        // from 0.07 at 0.05 a second, that takes about 1.2 s.
        blur->SetEnabled(nitro || blur->distance > 0.01f);
        blur->distance = nitro ? 0.07f : std::max(0.0f, blur->distance - 0.05f * dt);
    }
}

void DemoRide::Update() {
    float dt = Time::deltaTime();
    time_ += dt;
    Move(player, dt, time_);
    Move(opponent, dt, time_);
    // A shift every 1.6 s after the launch shakes the camera.
    int gear = 1 + static_cast<int>(std::max(0.0f, time_ - launchDelay) / 1.6f);
    // gear_ starts at 1, so the launch itself does not shake. The computed gear keeps growing past
    // 5, and the limit stops the shakes there.
    if (gear != gear_ && gear <= 5) {
        gear_ = gear;
        if (camera)
            if (auto* shake = camera->gameObject().GetComponent<CameraShake>())
                shake->ShakeOnce(1, 1, 0.5f, 0.5f);
    }
    FollowCamera(dt);
}

}  // namespace redline
