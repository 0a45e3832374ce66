// One fixed physics step of a race-like scene: two bikes on two wheel colliders each, a track, the
// two trigger volumes of a race ("EndTrigger", "ThemeEndPoint"). Budget: median under 50 µs.
// Run: bench_physics_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

using namespace redline;

namespace {

constexpr double kStep = 0.02;
constexpr int kStepsPerRun = 1000;  // then the bikes go back to the start line

void Trigger(const char* name, float z) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition({0, 1.5f, z});
    auto& box = go.AddComponent<BoxCollider>();
    box.size = {20, 3, 1};
    box.isTrigger = true;
}

void Wheel(GameObject& bike, const char* name, float z) {
    auto& go = GameObject::Create(name, &bike.transform());
    go.transform().SetLocalPosition({0, 0.3f, z});
    auto& w = go.AddComponent<WheelCollider>();
    w.radius = 0.3f;
    w.mass = 1000;
    w.suspensionDistance = 0.2f;
    w.suspensionSpring = {35000, 4000, 0.5f};
    w.forwardFriction = {0.4f, 1, 0.8f, 0.5f, 1};
    w.sidewaysFriction = {0.2f, 1, 0.5f, 0.75f, 1};
}

struct Bike {
    Rigidbody* body;
    WheelCollider* rear;
    Vector3 start;
};

Bike MakeBike(const char* name, float x) {
    auto& go = GameObject::Create(name);
    Vector3 start{x, 0.065f, 0};
    go.transform().SetPosition(start);
    auto& body = go.AddComponent<Rigidbody>();
    body.mass = 250;
    body.constraints = RigidbodyConstraints::FreezeRotationZ;
    auto& chassis = go.AddComponent<BoxCollider>();
    chassis.center = {0, 0.45f, 0};
    chassis.size = {0.4f, 0.5f, 1.4f};
    Wheel(go, "FrontWheelCollider", 0.75f);
    Wheel(go, "BackWheelCollider", -0.75f);
    auto* rear = go.transform().Find("BackWheelCollider")->gameObject().GetComponent<WheelCollider>();
    rear->motorTorque = 500;
    return {&body, rear, start};
}

void BM_RaceFixedStep(benchmark::State& state) {
    Engine e;
    auto& track = GameObject::Create("Track");
    track.tag = "street";
    track.transform().SetPosition({0, -0.5f, 900});
    track.AddComponent<BoxCollider>().size = {20, 1, 2000};
    // Both volumes lie on the bikes' way within a run, so the trigger pairs are exercised too.
    Trigger("EndTrigger", 60);
    Trigger("ThemeEndPoint", 120);
    Bike bikes[] = {MakeBike("player", 3), MakeBike("opponent", -3)};
    auto& physics = e.System<PhysicsSystem>();
    e.Advance(1.0);  // settled on the suspension

    int step = 0;
    for (auto _ : state) {
        physics.OnFixedStep(kStep);
        if (++step % kStepsPerRun == 0) {
            state.PauseTiming();
            for (Bike& b : bikes) {
                b.body->transform().SetPosition(b.start);
                b.body->transform().SetRotation(Quaternion::identity());
                b.body->SetVelocity(Vector3::zero());
                b.body->SetAngularVelocity(Vector3::zero());
            }
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(bikes[0].rear->rpm());
}
BENCHMARK(BM_RaceFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
