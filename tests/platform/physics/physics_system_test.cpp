// The worlds' life: one per scene, stepping only in fixed steps.

#include "platform/physics/physics_system.h"

#include <gtest/gtest.h>

#include "physics_rig.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

using namespace redline;
using namespace redline::testing;

namespace {

// Follows the number of worlds through three loads: one for the race, none for a menu without
// physics parts, one again for the second race.
TEST(PhysicsSystem, OneWorldPerSceneMadeOnFirstUseAndDroppedWithTheScene) {
    Engine e;
    e.scenes().Register("Race", 1, [](Scene&) {
        MakeTrack();
        MakeBike();
    });
    // The object has no body and no collider, so nothing in this scene asks for a world.
    e.scenes().Register("Menu", 2, [](Scene&) { GameObject::Create("Nothing physical"); });
    ASSERT_TRUE(e.Boot("Race"));
    auto& physics = e.System<PhysicsSystem>();
    EXPECT_EQ(physics.worldCount(), 1u);
    EXPECT_TRUE(physics.HasWorld(*SceneManager::GetActiveScene()));
    e.Advance(1.0);
    auto* bike = GameObject::Find("Bike");
    ASSERT_NE(bike, nullptr);
    EXPECT_TRUE(bike->GetComponent<Rigidbody>()->isInWorld());
    EXPECT_TRUE(bike->GetComponentInChildren<WheelCollider>()->isGrounded());

    SceneManager::LoadScene("Menu");
    // Frames have to run before the count is read, so that the load is carried out and the old
    // scene is gone with its world.
    e.Advance(0.1);
    EXPECT_EQ(physics.worldCount(), 0u);

    // A reloaded scene starts from a new world with the same results.
    SceneManager::LoadScene("Race");
    // As long as the first run, so that the wheels have the same time to settle on the track.
    e.Advance(1.0);
    EXPECT_EQ(physics.worldCount(), 1u);
    EXPECT_TRUE(GameObject::Find("Bike")->GetComponentInChildren<WheelCollider>()->isGrounded());
}

// Bikes are copied from templates: the copies join the world, the template never does.
TEST(PhysicsSystem, CopiesOfATemplateRideOnTheirOwn) {
    // The template is built like a real bike, with its wheels as children, so the copies show that
    // a whole hierarchy joins the world and that each wheel finds the body of its own copy.
    Engine e;
    MakeTrack();
    auto bikeTemplate = GameObject::CreateTemplate("BikeTemplate");
    bikeTemplate->AddComponent<Rigidbody>().mass = 250;
    bikeTemplate->AddComponent<BoxCollider>().center = {0, 0.45f, 0};
    BikeBuild build;
    auto& wheel = GameObject::Create("BackWheelCollider", &bikeTemplate->transform());
    wheel.transform().SetLocalPosition({0, build.mountHeight, 0});
    wheel.AddComponent<WheelCollider>().radius = build.radius;
    auto& front = GameObject::Create("FrontWheelCollider", &bikeTemplate->transform());
    front.transform().SetLocalPosition({0, build.mountHeight, 1});
    front.AddComponent<WheelCollider>().radius = build.radius;
    EXPECT_FALSE(bikeTemplate->GetComponent<Rigidbody>()->isInWorld());

    // At x = 3 and x = -3 both copies stand on the 20 m wide track without touching each other.
    // They start at the same height, so they must also come to rest at the same height.
    GameObject& a = GameObject::Instantiate(*bikeTemplate, Vector3{3, 0.5f, 0}, Quaternion::identity());
    GameObject& b = GameObject::Instantiate(*bikeTemplate, Vector3{-3, 0.5f, 0}, Quaternion::identity());
    e.Advance(2.0);
    for (GameObject* bike : {&a, &b}) {
        EXPECT_TRUE(bike->GetComponent<Rigidbody>()->isInWorld());
        auto* w = bike->GetComponentInChildren<WheelCollider>();
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().name, "Track");
    }
    // Asked again after two seconds of frames: neither copying nor stepping may have pulled the
    // template in.
    EXPECT_FALSE(bikeTemplate->GetComponent<Rigidbody>()->isInWorld());
    EXPECT_NEAR(a.transform().position().y, b.transform().position().y, 1e-5f);
}

TEST(PhysicsSystem, NothingMovesAtTimeScaleZero) {
    Engine e;
    MakeTrack();
    BikeRig bike = MakeBike();
    e.Advance(0.5);
    bike.rear->motorTorque = 800;
    // Half a second of drive sets the bike rolling, so that a step slipping through during the
    // pause would show in its position.
    e.Advance(0.5);
    Time::SetTimeScale(0);
    Vector3 at = bike.root->transform().position();
    float rpm = bike.rear->rpm();
    e.Advance(1.0);
    // Compared exactly, without tolerance: at time scale 0 no step may run, not even a tiny one.
    EXPECT_EQ(bike.root->transform().position(), at);
    EXPECT_EQ(bike.rear->rpm(), rpm);
    Time::SetTimeScale(1);
    e.Advance(0.1);
    // The bike moves on within 0.1 s of the pause ending.
    EXPECT_GT(bike.root->transform().position().z, at.z);
}

TEST(PhysicsSystem, ObjectsKeptAcrossLoadsMoveToThePersistentWorld) {
    Engine e;
    e.scenes().Register("A", 1, [](Scene&) { MakeTrack(); });
    e.scenes().Register("B", 2, [](Scene&) {});
    ASSERT_TRUE(e.Boot("A"));
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({0, 2, 0});
    // Scene B has no track to stand on; without gravity the ball stays at y = 2, where the ray
    // below looks for it.
    ball.AddComponent<Rigidbody>().useGravity = false;
    ball.AddComponent<SphereCollider>();
    // Has to come before the load, or the ball would go away with scene A.
    SceneManager::DontDestroyOnLoad(ball);
    e.Advance(0.1);
    SceneManager::LoadScene("B");
    e.Advance(0.1);
    auto& physics = e.System<PhysicsSystem>();
    EXPECT_TRUE(physics.HasWorld(e.scenes().persistentScene()));
    EXPECT_TRUE(ball.GetComponent<Rigidbody>()->isInWorld());
    RaycastHit hit;
    // The ray names no scene, yet it finds the ball although B is the active one: queries reach
    // the persistent world as well.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ball");
}

}  // namespace
