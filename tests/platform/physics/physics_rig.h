#pragma once
// Scene pieces shared by the physics tests: a flat track, a bike-like body on two wheel colliders
// set up as the game sets up its bikes, and a component that writes down physics hooks.

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace redline::testing {

// A 20 m wide, 2 km long slab whose top face is y = 0, tagged "street".
inline GameObject& MakeTrack() {
    auto& track = GameObject::Create("Track");
    track.tag = "street";
    track.transform().SetPosition({0, -0.5f, 900});
    track.AddComponent<BoxCollider>().size = {20, 1, 2000};
    return track;
}

struct BikeRig {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
};

struct BikeBuild {
    float mass = 250;          // kg
    float wheelMass = 1000;    // kg, the game's default wheel weight
    float radius = 0.3f;       // m
    float travel = 0.2f;       // m
    float spring = 35000;      // N/m
    float damper = 4000;       // N·s/m
    float mountHeight = 0.3f;  // m above the body's origin
    float wheelBase = 1.5f;    // m
    Vector3 position{3, 0.1f, 0};
};

inline WheelCollider& MakeWheel(GameObject& bike, const std::string& name, Vector3 local,
                                const BikeBuild& s) {
    auto& go = GameObject::Create(name, &bike.transform());
    go.transform().SetLocalPosition(local);
    auto& w = go.AddComponent<WheelCollider>();
    w.radius = s.radius;
    w.mass = s.wheelMass;
    w.suspensionDistance = s.travel;
    w.suspensionSpring.spring = s.spring;
    w.suspensionSpring.damper = s.damper;
    w.forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    w.sidewaysFriction = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    return w;
}

inline BikeRig MakeBike(const BikeBuild& s = {}, const std::string& name = "Bike") {
    BikeRig rig;
    rig.root = &GameObject::Create(name);
    rig.root->transform().SetPosition(s.position);
    rig.body = &rig.root->AddComponent<Rigidbody>();
    rig.body->mass = s.mass;
    rig.body->angularDrag = 0.05f;
    auto& chassis = rig.root->AddComponent<BoxCollider>();
    chassis.center = {0, 0.45f, 0};
    chassis.size = {0.4f, 0.5f, 1.4f};
    rig.front = &MakeWheel(*rig.root, "FrontWheelCollider", {0, s.mountHeight, s.wheelBase / 2}, s);
    rig.rear = &MakeWheel(*rig.root, "BackWheelCollider", {0, s.mountHeight, -s.wheelBase / 2}, s);
    return rig;
}

// Writes "Enter:<other object>", "Exit:<other>", "Hit:<other>" lines for its object.
class PhysicsLog : public Component {
  public:
    std::vector<std::string> lines;
    std::vector<Collision> hits;
    void OnTriggerEnter(Collider& other) override { lines.push_back("Enter:" + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { lines.push_back("Exit:" + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("Hit:" + c.gameObject().name);
        hits.push_back(c);
    }
};

}  // namespace redline::testing
