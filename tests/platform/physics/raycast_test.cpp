/*
 * Casts rays into small scenes and compares the hits with distances worked out by hand. One scene
 * covers range, layer masks and trigger volumes, one the choice of the nearest shape, and one a
 * ground made of triangles. Each scene first runs for 0.1 s, five fixed steps, so that its
 * colliders are in the world before a ray is cast.
 */
#include <gtest/gtest.h>

#include "physics_rig.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

using namespace redline;
using namespace redline::testing;

namespace {

TEST(Raycast, HitsTheGroundAtTheRightDistance) {
    Engine e;
    GameObject& track = MakeTrack();
    track.layer = 8;
    // A trigger volume on the way down is not hit.
    auto& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({1, 2, 50});
    auto& volume = gate.AddComponent<BoxCollider>();
    volume.size = {4, 1, 4};
    volume.isTrigger = true;
    e.Advance(0.1);

    RaycastHit hit;
    // The direction is three units long, yet the distance comes back as 4.25 and the range of 10
    // is in metres: the direction's length does not scale either of them.
    ASSERT_TRUE(Physics::Raycast({1, 4.25f, 50}, Vector3::down() * 3, hit, 10));
    EXPECT_NEAR(hit.distance, 4.25f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.point.z, 50, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().tag, "street");
    EXPECT_EQ(hit.transform(), &track.transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);

    EXPECT_FALSE(Physics::Raycast({1, 4.25f, 50}, Vector3::down(), 4.2f)) << "too short";
    // Bit 8 stands for layer 8, the track's. The inverted mask leaves out just that layer, the
    // plain one below admits nothing else.
    EXPECT_FALSE(Physics::Raycast({1, 4.25f, 50}, Vector3::down(), 10, ~(1 << 8))) << "layer masked out";
    EXPECT_TRUE(Physics::Raycast({1, 4.25f, 50}, Vector3::down(), 10, 1 << 8));
    EXPECT_FALSE(Physics::Raycast({1, 4.25f, 50}, Vector3::up(), 100)) << "nothing above";
}

TEST(Raycast, FindsTheNearestOfSeveralShapesAndTheBodyPartHit) {
    Engine e;
    MakeTrack();
    auto& bikeRoot = GameObject::Create("Body");
    bikeRoot.transform().SetPosition({0, 3, 0});
    bikeRoot.AddComponent<Rigidbody>().useGravity = false;
    bikeRoot.AddComponent<BoxCollider>();
    auto& head = GameObject::Create("Head", &bikeRoot.transform());
    head.transform().SetLocalPosition({0, 1, 0});
    head.AddComponent<SphereCollider>().radius = 0.25f;
    auto& pole = GameObject::Create("Pole");
    pole.transform().SetPosition({0, 1, 5});
    pole.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
    e.Advance(0.1);

    RaycastHit hit;
    // The head's centre is at y = 3 + 1 = 4 and its top at 4.25, above the body's box, which ends
    // at 3.5; so the ray stops after 10 - 4.25 = 5.75 m.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Head");
    EXPECT_NEAR(hit.distance, 10 - 4.25f, 1e-3f);
    // The head has no body of its own and reports the one on its parent.
    EXPECT_EQ(hit.rigidbody(), bikeRoot.GetComponent<Rigidbody>());

    // At y = 1.2 the ray passes under the body's box and over the track, and meets the pole's
    // round side at z = 5 - 0.5.
    ASSERT_TRUE(Physics::Raycast({0, 1.2f, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Pole");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

TEST(Raycast, MeshGroundIsHitToo) {
    Engine e;
    auto& ground = GameObject::Create("Ramp");
    auto& mesh = ground.AddComponent<MeshCollider>();
    // A 10 m square rising by 1 m along z.
    mesh.SetMesh({{-5, 0, 0}, {5, 0, 0}, {5, 1, 10}, {-5, 1, 10}}, {0, 2, 1, 0, 3, 2});
    e.Advance(0.1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 5}, Vector3::down(), hit));
    // z = 5 is halfway up the ramp, so the surface is at half of its 1 m rise.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_EQ(hit.collider, &mesh);
}

}  // namespace
