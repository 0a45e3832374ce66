// Start routine of the bike: lane, gear box state, body and the two wheel colliders built from the
// records.

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "race/bike_control.h"

namespace redline {

namespace {

// The parts a bike template must carry; a template missing one is not drivable.
bool RigIsComplete(const BikeControl& bike) {
    // Checks run in order and stop at the first gap, so the log names one missing part even when
    // several are absent.
    const ConnectWheel& w = bike.bikeWheels.wheels;
    const char* missing = nullptr;
    if (!w.wheelFront)
        missing = "bikeWheels.wheels.wheelFront";
    else if (!w.wheelBack)
        missing = "bikeWheels.wheels.wheelBack";
    else if (!w.AxleFront)
        missing = "bikeWheels.wheels.AxleFront";
    else if (!w.AxleBack)
        missing = "bikeWheels.wheels.AxleBack";
    else if (!bike.gameObject().GetComponent<Rigidbody>())
        missing = "a Rigidbody";
    else if (bike.bikeSetting.gears.size() < 2)
        missing = "bikeSetting.gears (reverse and a forward gear)";
    if (!missing) return true;
    Log::Error("BikeControl on \"" + bike.gameObject().name + "\" lacks " + missing +
               "; the bike stays still");
    return false;
}

// Both wheels get the same values. The fixed step later overwrites the rear wheel's two stiffness
// values with stiffness divided by slip, so the ones set here last only on the front wheel.
void ConfigureCollider(WheelCollider& c, const BikeSetting& setting, const WheelSetting& wheel) {
    c.suspensionDistance = wheel.Distance;
    c.suspensionSpring.spring = setting.springs;
    c.suspensionSpring.damper = setting.dampers;
    c.radius = wheel.Radius;
    c.mass = wheel.Weight;
    c.forwardFriction.extremumSlip = 0.4f;
    c.forwardFriction.asymptoteSlip = 0.8f;
    c.forwardFriction.asymptoteValue = 0.5f;
    c.forwardFriction.stiffness = setting.stiffness;
    c.sidewaysFriction.extremumSlip = 0.2f;
    c.sidewaysFriction.asymptoteSlip = 0.5f;
    c.sidewaysFriction.asymptoteValue = 0.75f;
    c.sidewaysFriction.stiffness = setting.stiffness;
}

}  // namespace

// The lane is the x position at this moment: HoldLane writes MyXPos back in every fixed step, so
// the bike must already stand in its lane when this runs.
void BikeControl::Start() {
    if (BacklightsObj) {
        BacklightsObj->SetActive(false);
        if (eveningTrack) BacklightsObj->SetActive(true);
    }
    powerShift = 0;
    MyXPos = transform().position().x;
    if (bikeSetting.automaticGear) NeutralGear = false;

    // The fixed step uses bikeBody and the wheel colliders without testing them, so an incomplete
    // rig disables the component before either is set up.
    if (!RigIsComplete(*this)) {
        SetEnabled(false);
        return;
    }
    bikeBody = gameObject().GetComponent<Rigidbody>();
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->localRotation();

    ConnectWheel& nodes = bikeWheels.wheels;
    // The order matters: the fixed step treats index 0 as the front wheel and 1 as the rear. Only
    // the rear drives, and its maxSteer of 0 keeps its steer angle at 0.
    wheels[0] = SetWheelComponent(*nodes.wheelFront, *nodes.AxleFront, false, bikeSetting.maxSteerAngle);
    wheels[1] = SetWheelComponent(*nodes.wheelBack, *nodes.AxleBack, true, 0);

    for (WheelComponent& w : wheels) {
        Transform& mount = w.collider->transform();
        const Vector3 p = mount.localPosition();
        // Height and fore-and-aft position still come from the visible wheel; only the sideways
        // offset is dropped.
        mount.SetLocalPosition({0, p.y, p.z});  // both colliders on the bike's centre line
        ConfigureCollider(*w.collider, bikeSetting, bikeWheels.setting);
    }
}

WheelComponent BikeControl::SetWheelComponent(Transform& wheel, Transform& axle, bool drive, float maxSteer) {
    GameObject& mount = GameObject::Create(wheel.gameObject().name + "WheelCollider", &transform());
    // The mount takes the bike's rotation, not the wheel's, so a turned wheel model cannot tilt
    // the collider.
    mount.transform().SetPositionAndRotation(wheel.position(), transform().rotation());
    WheelCollider& collider = mount.AddComponent<WheelCollider>();

    WheelComponent w;
    w.drive = drive;
    w.wheel = &wheel;
    w.axle = &axle;
    w.collider = &collider;
    w.maxSteer = maxSteer;
    // Rest height for the suspension: with a Distance of 0.2 and a start y of 0.3, the axle later
    // moves between 0.1 and 0.5.
    w.startPos = axle.localPosition();
    // Provisional: ConfigureCollider sets the record's Radius before Start returns.
    collider.radius = 0.5f;
    return w;
}

}  // namespace redline
