#pragma once
// The drivable motorbike: the player's and the opponent's bike run this same component. Its work
// is split by responsibility over several sources: bike_rig.cpp (start routine and wheel colliders),
// bike_drivetrain.cpp (engine speed, gears, grading, nitro, over-rev), bike_physics_step.cpp (the
// fixed step), bike_feedback.cpp (lights, engine sound, wheel effects, per-frame update) and
// bike_contacts.cpp (collision sound and the finish triggers).
//
// Speeds named `speed` are display units: the body's velocity in m/s × 2.7.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/hierarchy_search.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "race/bike_records.h"
#include "race/race_events.h"
#include "race/shift_type.h"

namespace redline {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct Collision;
struct WheelHit;

class BikeControl : public Component {
  public:
    static constexpr float kDisplaySpeedPerMetre = 2.7f;  // display units of `speed` per m/s
    static constexpr float kShellHalfLength = 0.8f;       // m from the origin to the body's front
    // Scene references.
    Ref<GameObject> insideCam;             // cockpit camera, toggled by the race controller
    Ref<GameObject> BacklightsObj;         // optional tail light, lit on evening tracks
    Ref<GameObject> rightWheelDumy;        // optional anchor of the wheel particle emitters
    std::vector<Ref<GameObject>> Cameras;  // countdown cameras
    bool isAIBike = false;
    Ref<GameObject> HeadLight;
    bool activeControl = false;  // enables the keyboard gear keys

    // The race this bike runs in, handed over by the race set-up when it places the bike; unset,
    // the bike reports to nobody and never starts racing.
    InterfaceRef<RaceEvents> race;
    bool eveningTrack = false;  // set with `race`: the tail light burns on evening tracks

    // Records.
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    std::array<Ref<GameObject>, 4> Particle;  // wheel emitters, one slot per wheel index
    BikeSetting bikeSetting;

    // Runtime state.
    Quaternion SteerRotation;  // rest local rotation of the handlebar
    bool grounded = true;
    float steer = 0;  // -1..1
    bool brake = false;
    float slip = 0;  // rear tyre slip factor: 1 normal grip, larger looser
    bool Backward = false;
    float accel = 0;         // -1..1, throttle of the current step
    bool shifmotor = false;  // nitro armed
    float curTorque = 100;   // N·m
    float powerShift = 0;    // nitro, 0..100
    bool shift = false;      // nitro button held
    float speed = 0;         // display units
    std::array<float, 22> efficiencyTable = {0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                             1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                             0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;  // rpm per band
    float shiftDelay = 0;             // s of level time before which no gear change is accepted
    float Pitch = 0;
    float PitchDelay = 0;
    float shiftTime = 0;  // gear-change sound hold, counts down 0.1 per step
    int currentGear = 0;  // 0 neutral/reverse, 1.. forward gears
    bool NeutralGear = true;
    float motorRPM = 0;   // rpm
    float wantedRPM = 0;  // rpm: ceiling on the driven wheel's own speed
    float w_rotate = 0;   // degrees: spin angle held while a wheel is braked
    Ref<Rigidbody> bikeBody;
    bool shifting = false;  // nitro burned in the current step
    float Wheelie = 0;
    float soundPan = 0;  // -1 left .. 1 right: where the rendering camera sees the bike, for its sounds
    float accelFwd = 0;  // 0..1, throttle before the race starts
    std::array<WheelComponent, 2> wheels;  // 0 front, 1 rear
    float MyXPos = 0;                      // m: the lane held by the physics step

    BikeControl() = default;
    BikeControl(const BikeControl&) = default;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void Describe(nlohmann::json& fields) const override;
    [[nodiscard]] std::string describeLabel() const override;

    // Builds one wheel record and its wheel collider object; used by the start routine.
    WheelComponent SetWheelComponent(Transform& wheel, Transform& axle, bool drive, float maxSteer);

    // Grades the shift (player's bike), then shifts up when the shift delay allows.
    void ShiftUp();
    void ShiftDown();
    // Grades the standing start against 3500 rpm and reports it to the race controller.
    void CheckStart();
    // Turns the HUD's shift-region marker to the current shift point (player's bike).
    void SetShiftRegien();

  private:
    // Drive-wheel sum and count of one physics step.
    struct DriveSample {
        float sum = 0;
        int count = 0;
    };

    [[nodiscard]] float LevelTime() const;
    [[nodiscard]] bool RaceStarted() const;
    [[nodiscard]] int TopGear() const { return static_cast<int>(bikeSetting.gears.size()) - 1; }
    [[nodiscard]] float GearRatio() const;
    void ScaleBodyVelocity(float factor);

    // Drivetrain pieces, in the order the physics step calls them.
    void SelectGearAutomatically();
    void HandleReverse();
    void UpdateWantedRPM();
    void SampleDriveWheel(const WheelComponent& w, DriveSample& sample);
    void RunNitro();
    // Returns the drive torque T of this step, N·m.
    float UpdateEngineSpeed(const DriveSample& sample);
    void ApplyDriveTorque(const WheelComponent& w, float torque);
    void ApplyOverRevPenalty();

    // Physics step pieces.
    void HoldLane();
    void PrepareBody();
    void RunWheelPass(int index, DriveSample& sample);
    void BrakeAndSlip(int index);
    void SpinWheel(WheelComponent& w);
    void ApplyGroundContact(int index);
    void Steer(const WheelComponent& w);

    // Feedback.
    HierarchySearch<AudioSource> ownSources_;
    void PanSounds();
    void UpdateBrakeLights();
    void UpdateEngineSound();
    void UpdateWheelEffects(int index, const WheelHit& hit);
    void StopWheelParticles(int index);
    void CheckShiftHelp();
    void ReadGearKeys();
    void TurnHandlebar();
    void UpdateWheelie();
};

}  // namespace redline
