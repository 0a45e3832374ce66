/*
 * Checks the way from a world point to the screen: projection and view matrices first, then the
 * camera's viewport conversions, then the choice of the camera that renders. The shake tests step
 * an engine frame by frame and compare the shake's offset with the rendered pose, which takes the
 * offset while the object's transform stays as it was. Objects and cameras are made after the
 * Engine of each test.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera_shake.h"
#include "platform/render/matrix4x4.h"

using namespace redline;

namespace {

TEST(Matrix4x4, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9, 0.5f, 200);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4);
    // At distance 10 the top edge is 10 * 0.577 = 5.77 above the axis. It lands on 1 only if
    // MultiplyPoint also divides by the distance.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 200}).z, 1, 1e-3);
    // The top of a 60° view at distance d is d * tan(30°) above the axis.
    EXPECT_NEAR(p.MultiplyPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}).y, 1, 1e-4);
}

TEST(Matrix4x4, ViewUndoesTheCameraPose) {
    Vector3 pos{3, 2, -7};
    Quaternion rot = Quaternion::Euler(10, 40, 0);
    Matrix4x4 pose = Matrix4x4::TRS(pos, rot, Vector3::one());
    // A view matrix is the inverse of the camera's pose, so the product must be the identity. The
    // pose uses a scale of one because View takes no scale.
    Matrix4x4 both = Matrix4x4::View(pos, rot) * pose;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(both(r, c), r == c ? 1 : 0, 1e-5) << r << "," << c;
}

TEST(Camera, ViewportKeepsRightRightAndUpUpInTheLeftHandedScene) {
    Engine e;
    auto& go = GameObject::Create("cam");
    auto& cam = go.AddComponent<Camera>();
    go.transform().SetPosition({0, 1, -10});  // looking along +z down the strip
    struct Case {
        Vector3 world;
        float x, y;  // expected side of the centre: -1, 0, +1
    };
    for (const Case& c : {Case{{0, 1, 0}, 0, 0}, Case{{3, 1, 0}, 1, 0}, Case{{-3, 1, 0}, -1, 0},
                          Case{{0, 4, 0}, 0, 1}, Case{{0, -2, 0}, 0, -1}}) {
        Vector3 v = cam.WorldToViewportPoint(c.world, 16.0f / 9);
        // The third viewport component is the distance along the view, not a depth-buffer value:
        // from z = -10 to the plane z = 0 it is 10 for each point.
        EXPECT_NEAR(v.z, 10, 1e-4);
        // Viewport coordinates have their centre at 0.5. This reduces one to exactly -1, 0 or +1,
        // so the comparisons below can be exact; a mirrored axis would flip the sign.
        auto side = [](float t) { return std::fabs(t - 0.5f) < 1e-4f ? 0.0f : (t > 0.5f ? 1.0f : -1.0f); };
        EXPECT_EQ(side(v.x), c.x) << c.world.x << "," << c.world.y;
        EXPECT_EQ(side(v.y), c.y) << c.world.x << "," << c.world.y;
    }
}

TEST(Camera, AViewportPointAtADistanceIsTheWorldPointThatShowsThere) {
    Engine e;
    auto& go = GameObject::Create("cam");
    auto& cam = go.AddComponent<Camera>();
    cam.fieldOfView = 30;
    go.transform().SetPosition({2, 1, -10});
    // Turned about two axes and moved off the origin, so that a mistake in the order of rotation
    // and translation cannot cancel out.
    go.transform().SetEulerAngles({10, 35, 0});
    for (float aspect : {16.0f / 9, 4.0f / 3})
        for (Vector3 viewport : {Vector3{0.5f, 0.5f, 6}, Vector3{0.1f, 0.8f, 9}, Vector3{0.95f, 0.05f, 24}}) {
            // The z of the viewport point is the distance at which to place the world point. Both
            // conversions need the same aspect, or x would not come back.
            Vector3 world = cam.ViewportToWorldPoint(viewport, aspect);
            Vector3 back = cam.WorldToViewportPoint(world, aspect);
            EXPECT_NEAR(back.x, viewport.x, 1e-4f);
            EXPECT_NEAR(back.y, viewport.y, 1e-4f);
            EXPECT_NEAR(back.z, viewport.z, 1e-3f);
        }
}

TEST(Camera, TheEnabledActiveCameraWithTheHighestDepthRenders) {
    Engine e;
    EXPECT_EQ(Camera::Current(), nullptr);
    auto& a = GameObject::Create("race").AddComponent<Camera>();
    auto& b = GameObject::Create("countdown").AddComponent<Camera>();
    auto& c = GameObject::Create("cockpit").AddComponent<Camera>();
    a.depth = 0, b.depth = 2, c.depth = 5;
    EXPECT_EQ(Camera::Current(), &c);
    // One camera is taken out through its object and the next through its component; either is
    // enough to disqualify it.
    c.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Current(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::Current(), &a);
    b.SetEnabled(true);
    // Now a and b share depth 0. Since b was enabled again last, a winning shows that the order of
    // creation decides and not the order of enabling.
    b.depth = 0;
    EXPECT_EQ(Camera::Current(), &a) << "a tie goes to the first made";
}

TEST(CameraShake, OneShakeFadesInThenOutAndLeavesTheTransformAlone) {
    Engine e;
    auto& go = GameObject::Create("cam");
    auto& cam = go.AddComponent<Camera>();
    auto& shake = go.AddComponent<CameraShake>();
    go.transform().SetPosition({1, 2, 3});
    e.Frame(1.0 / 60);
    shake.ShakeOnce(1, 1, 0.5f, 0.5f);
    // A shake wobbles, so a single sample may be near zero at any strength. The largest offset in
    // each of three time windows is compared instead.
    float peakEarly = 0, peakMid = 0, peakLate = 0;
    for (int i = 0; i < 60; ++i) {  // one second: 0.5 s in, 0.5 s out
        e.Frame(1.0 / 60);
        float m = shake.rotationOffset().magnitude();
        // Frame i ends at (i + 1) / 60 s, so i = 29 is 0.5 s, where fading in turns to fading out.
        float t = (i + 1) / 60.0f;
        if (t < 0.15f) peakEarly = std::max(peakEarly, m);
        if (t > 0.35f && t < 0.65f) peakMid = std::max(peakMid, m);
        if (t > 0.9f) peakLate = std::max(peakLate, m);
        EXPECT_EQ(go.transform().position(), Vector3(1, 2, 3));
    }
    EXPECT_GT(peakMid, 0.2f);
    EXPECT_LT(peakEarly, peakMid);
    EXPECT_LT(peakLate, peakMid);
    // Goes past the shake's full second. It must then be removed and leave an offset of exactly
    // zero, not a small remainder.
    e.Advance(0.2);
    EXPECT_EQ(shake.activeShakes(), 0u);
    EXPECT_EQ(shake.positionOffset(), Vector3::zero());
    EXPECT_EQ(cam.renderPosition(), Vector3(1, 2, 3));
}

TEST(CameraShake, TheOffsetReachesTheRenderedPoseAndScalesWithMagnitude) {
    Engine e;
    auto& go = GameObject::Create("cam");
    auto& cam = go.AddComponent<Camera>();
    auto& shake = go.AddComponent<CameraShake>();
    e.Frame(1.0 / 60);
    shake.ShakeOnce(1, 1, 0, 2);
    float small = 0;
    for (int i = 0; i < 30; ++i) {
        e.Frame(1.0 / 60);
        small = std::max(small, shake.positionOffset().magnitude());
        EXPECT_NEAR((cam.renderPosition() - go.transform().position()).magnitude(),
                    shake.positionOffset().magnitude(), 1e-5);
    }
    // Three seconds outlast the two-second fade, so the first shake is gone and cannot add to the
    // second.
    e.Advance(3);
    shake.ShakeOnce(4, 1, 0, 2);
    float big = 0;
    for (int i = 0; i < 30; ++i) {
        e.Frame(1.0 / 60);
        big = std::max(big, shake.positionOffset().magnitude());
    }
    EXPECT_GT(small, 0);
    // The magnitude is four times as large, but the peaks are sampled over half a second of
    // wobble, so the bound leaves room below 4.
    EXPECT_GT(big, small * 2.5f);
}

TEST(CameraShake, StandsStillWhileGameTimeIsFrozen) {
    Engine e;
    auto& shake = GameObject::Create("cam").AddComponent<CameraShake>();
    e.Frame(1.0 / 60);
    shake.ShakeOnce(1, 1, 0.2f, 0.2f);
    e.Advance(0.1);
    Vector3 before = shake.rotationOffset();
    e.clock().timeScale = 0;
    // The shake has about 0.3 s left, so a full second would finish it if it followed real time.
    e.Advance(1);
    EXPECT_EQ(shake.rotationOffset(), before);
    EXPECT_EQ(shake.activeShakes(), 1u);
}

}  // namespace
