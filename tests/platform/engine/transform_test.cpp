/*
 * Checks rotation maths by itself, then positions, parenting and activity through a tree of
 * objects. Poses are set on one transform and read back from it or a relative, so each expected
 * value can be worked out by hand from the parent's scale, rotation and position. The rotation
 * tests need no engine; those that create objects make one first.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace redline;

namespace {

// Compares each axis within a tolerance, because rotated vectors carry float rounding and would
// fail an exact comparison.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, EulerConventionAndRoundTrip) {
    // Yaw turns forward towards +x; pitch turns forward down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
    // Roll turns right towards up.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), {0, 1, 0});
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 5, 0}, Vector3{0, 270, 45}, Vector3{80, 0, 10}}) {
        Quaternion q = Quaternion::Euler(e);
        // Compares the rotations and not the angles, since one rotation has several Euler forms:
        // 350 and -10 degrees are the same turn.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(q.eulerAngles()), q), 0.01f);
    }
}

TEST(Rotation, LookRotationPointsForwardAtTarget) {
    // The direction has length of about 1.41, so it need not be normalized first.
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    ExpectNear(q * Vector3::up(), {0, 1, 0});
}

TEST(TransformTree, WorldAndLocalPosesThroughParents) {
    Engine e;
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and the parent's 10 makes 12.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    child.transform().SetPosition({10, 4, 0});
    // The reverse path: the world offset (0, 4, 0) is left as it is by the yaw and halved by the
    // scale.
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST(TransformTree, SetParentKeepsWorldPoseAndRefusesCycles) {
    Engine e;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    a.transform().SetPosition({5, 0, 0});
    b.transform().SetPosition({1, 1, 1});
    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().position(), {1, 1, 1});
    ExpectNear(b.transform().localPosition(), {-4, 1, 1});
    // b already hangs under a, so this would close a loop. The call changes nothing and a stays a
    // root.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    // With false the local pose is kept instead of the world pose, so local (-4, 1, 1) becomes the
    // world position.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-4, 1, 1});
}

TEST(TransformTree, LookAtRotateAndRotateAround) {
    Engine e;
    auto& cam = GameObject::Create("cam");
    cam.transform().SetPosition({0, 0, -10});
    // The argument is a point, not a direction: from (0, 0, -10) it lies straight along +x.
    cam.transform().LookAt(Vector3{10, 0, -10});
    ExpectNear(cam.transform().forward(), {1, 0, 0});
    cam.transform().Rotate(Vector3::up(), -90);
    ExpectNear(cam.transform().forward(), {0, 0, 1});
    // Moves the camera around the origin to the other side and turns it by the same 180 degrees,
    // so it still faces the origin.
    cam.transform().RotateAround(Vector3::zero(), Vector3::up(), 180);
    ExpectNear(cam.transform().position(), {0, 0, 10});
    ExpectNear(cam.transform().forward(), {0, 0, -1});
}

TEST(TransformTree, ActiveInHierarchyFollowsParents) {
    Engine e;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    auto& c = GameObject::Create("c");
    a.SetActive(false);
    EXPECT_FALSE(b.activeInHierarchy());
    // b's own flag is on, but a above it is off, and that reaches c two levels down.
    c.transform().SetParent(&b.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().SetParent(nullptr);
    // c's own flag was never changed, so leaving the inactive tree is enough to make it active
    // again.
    EXPECT_TRUE(c.activeInHierarchy());
}

}  // namespace
