// What the bike shows and sounds like: brake lights, the three engine layers, wheel particles and
// surface sounds, the wheelie (run by the fixed step), and the per-frame update (shift help, gear
// keys, handlebar, and where its sounds sit between the speakers).

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "race/bike_control.h"

namespace redline {

namespace {
constexpr int kRearWheel = 1;
constexpr float kBrakeLightOn = 8;
constexpr float kMaxPitch = 10;
constexpr float kShiftHelpWindow = 20;   // rpm below the shift point where the help may show
constexpr float kBrakeSoundSlip = 0.5f;  // rad of sideways slip
constexpr float kSkidSlip = 0.6f;        // rad of sideways slip
// Wheelspin that reads as a skid: the launch spins the rear tyre to a forward slip of -0.1 to
// -0.15, a tyre pulling at speed stays above -0.08. (A wheel slower than the road is the brake's.)
constexpr float kSpinSlip = 0.1f;
constexpr float kRollingVolume = 0.5f;
constexpr float kFullVolumeSpeed = 60;  // display units
constexpr float kScreenAspect = 16.0f / 9;
constexpr float kPanWidth = 0.8f;

void EaseVolume(const Ref<AudioSource>& source, float target, float t) {
    if (source) source->SetVolume(Mathf::Lerp(source->volume(), target, t));
}

void SetPitch(const Ref<AudioSource>& source, float pitch) {
    if (source) source->SetPitch(pitch);
}

ParticleSystem* EmitterOf(const GameObject& o) {
    if (auto* p = o.GetComponent<ParticleSystem>()) return p;
    return o.GetComponentInChildren<ParticleSystem>(true);
}
}  // namespace

void BikeControl::PanSounds() {
    const Camera* camera = Camera::Current();
    if (!camera) return;
    const Vector3 seen = camera->WorldToViewportPoint(transform().position(), kScreenAspect);
    // Heard where it shows on the screen, never quite from one speaker; behind the camera, in the middle.
    soundPan = seen.z > 0 ? Mathf::Clamp((seen.x - 0.5f) * 2 * kPanWidth, -kPanWidth, kPanWidth) : 0.0f;
    const auto& sources =
        ownSources_.Get([this] { return gameObject().GetComponentsInChildren<AudioSource>(true); });
    for (AudioSource* source : sources) source->SetPanStereo(soundPan);
}

void BikeControl::UpdateBrakeLights() {
    const float target = (accel < 0 || speed < 1) ? kBrakeLightOn : 0.0f;
    for (const Ref<Light>& light : bikeLights.brakeLights)
        if (light) light->intensity = Mathf::Lerp(light->intensity, target, 0.1f);
}

void BikeControl::UpdateEngineSound() {
    const BikeSetting& s = bikeSetting;
    const float span = s.shiftUpRPM - s.idleRPM;
    // A shift point at or below idle (bad content) leaves the engine at its idle pitch.
    Pitch = span > 0 ? Mathf::Clamp((motorRPM - s.idleRPM) / span + 1, 1, kMaxPitch) : 1.0f;
    shiftTime = Mathf::MoveTowards(shiftTime, 0, 0.1f);

    const BikeSounds& b = bikeSounds;
    // The layers take the idle pitch too: the clutch drops the engine below idle at the launch and
    // at every shift, and a layer left at its old pitch sang the limiter note while the needle
    // showed low revs.
    SetPitch(b.HighEngine, Pitch);
    SetPitch(b.LowEngine, Pitch);
    if (Pitch == 1) {
        EaseVolume(b.IdleEngine, 1, 0.1f);
        EaseVolume(b.LowEngine, 0.5f, 0.1f);
        EaseVolume(b.HighEngine, 0, 0.1f);
        return;
    }
    EaseVolume(b.IdleEngine, 1.8f - Pitch, 0.1f);
    // The engine drops to its low layer for a moment after each gear change and when it slows
    // with the throttle closed.
    if ((Pitch > PitchDelay || accel > 0) && shiftTime == 0) {
        EaseVolume(b.LowEngine, 0, 0.2f);
        EaseVolume(b.HighEngine, 1, 0.2f);
    } else {
        EaseVolume(b.LowEngine, 1, 0.2f);
        EaseVolume(b.HighEngine, 0, 0.2f);
    }
    PitchDelay = Pitch;
}

void BikeControl::UpdateWheelEffects(int index, const WheelHit& hit) {
    if (!bikeParticles.brakeParticleTemplate) return;
    const WheelComponent& w = wheels[index];
    Ref<GameObject>& slot = Particle[index];
    if (!slot) {
        const Vector3 at = rightWheelDumy ? rightWheelDumy->transform().position() : w.wheel->position();
        GameObject& made = GameObject::Instantiate(*bikeParticles.brakeParticleTemplate, at,
                                                   Quaternion::identity(), &transform());
        made.name = "WheelParticle";
        made.AddComponent<AudioSource>().SetPanStereo(soundPan);
        slot = &made;
    }
    ParticleSystem* emitter = EmitterOf(*slot);
    AudioSource* sound = slot->GetComponent<AudioSource>();
    const float sideSlip = std::fabs(hit.sidewaysSlip);
    // The tyre itself tells a skid: spinning at the launch, or under a bike stopping hard past the
    // finish. The brake input comes only from a chase camera, which no race scene has.
    const bool braking = brake || hit.forwardSlip < -kSpinSlip;

    bool looseGround = false;
    if (hit.collider) {
        const std::string& surfaceTag = hit.collider->gameObject().tag;
        for (const HitGround& surface : bikeSetting.hitGround) {
            if (surface.tag != surfaceTag) continue;
            looseGround = surface.grounded;  // a later matching entry overrides an earlier one
            if (sound) {
                if ((braking || sideSlip > kBrakeSoundSlip) && speed > 1)
                    sound->clip = surface.brakeSound;
                else if (sound->clip != surface.groundSound && !sound->isPlaying())
                    sound->clip = surface.groundSound;
            }
            if (emitter) emitter->startColor = surface.brakeColor;
        }
    }

    enum class State { Rolling, On, Off, Unchanged };
    State state;
    if (looseGround && speed > 5 && !braking)
        state = State::Rolling;
    else if (!(braking || sideSlip > kSkidSlip) || speed <= 1)
        state = State::Off;
    else if (accel < 0 || index == kRearWheel)
        state = State::On;
    else
        state = State::Unchanged;  // a skidding front wheel keeps what it had

    switch (state) {
        case State::Rolling:
            if (emitter) emitter->enableEmission = true;
            if (sound) {
                sound->SetVolume(kRollingVolume);
                if (!sound->isPlaying()) sound->Play();
            }
            break;
        case State::On:
            if (sound && !sound->isPlaying()) sound->Play();
            if (emitter) emitter->enableEmission = true;
            if (sound) sound->SetVolume(Mathf::Clamp(speed / kFullVolumeSpeed, 0, 1));
            break;
        case State::Off:
            if (emitter) emitter->enableEmission = false;
            if (sound) sound->SetVolume(Mathf::Lerp(sound->volume(), 0, 10 * Time::deltaTime()));
            break;
        case State::Unchanged:
            break;
    }
}

void BikeControl::StopWheelParticles(int index) {
    if (!Particle[index]) return;
    if (ParticleSystem* emitter = EmitterOf(*Particle[index])) emitter->enableEmission = false;
}

void BikeControl::Update() {
    CheckShiftHelp();
    ReadGearKeys();
    TurnHandlebar();
    PanSounds();
}

void BikeControl::CheckShiftHelp() {
    if (isAIBike || !race) return;
    // The race decides whether this is the race that teaches the first shift. Past the point counts
    // too: a slow frame steps over the window, and the shift button waits for this help.
    if (currentGear == 1 && motorRPM > bikeSetting.shiftUpRPM - kShiftHelpWindow) race->ShiftHelpMoment();
}

void BikeControl::ReadGearKeys() {
    if (!activeControl || bikeSetting.automaticGear) return;
    if (Input::GetKeyDown(Key::PageUp)) ShiftUp();
    if (Input::GetKeyDown(Key::PageDown)) ShiftDown();
}

void BikeControl::TurnHandlebar() {
    if (!bikeSetting.bikeSteer || !wheels[0].collider) return;
    bikeSetting.bikeSteer->SetLocalRotation(SteerRotation *
                                            Quaternion::Euler(0, wheels[0].collider->steerAngle, 0));
}

void BikeControl::UpdateWheelie() {
    const BikeSetting& s = bikeSetting;
    const float dt = Time::deltaTime();
    // Clamped before the increase, so the stored value can pass the limit by one step's growth.
    Wheelie = Mathf::Clamp(Wheelie, 0, s.maxWheelie);
    if (shifting && speed > 0)
        Wheelie += s.speedWheelie * dt / (speed / 50);  // the front lifts faster at low speed
    else
        Wheelie = Mathf::MoveTowards(Wheelie, 0, 2 * s.speedWheelie * dt * 1.3f);
}

}  // namespace redline
