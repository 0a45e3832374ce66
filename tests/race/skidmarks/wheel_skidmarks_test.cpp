/*
 * Checks how WheelSkidmarks turns tyre slip into sections on a Skidmarks holder. LayMark receives
 * a contact, a velocity and a time step; if the slip is large enough it adds a section chained to
 * lastSkidmark, otherwise it resets lastSkidmark to -1 and so ends the trail. The writer looks up
 * its holder at start, which is why a frame must run before LayMark is called. Most tests call
 * LayMark directly, and the last one lets the physics produce the slip.
 */
#include "race/skidmarks/wheel_skidmarks.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh.h"
#include "race/skidmarks/skidmarks.h"

using namespace redline;

namespace {

WheelHit SlidingHit(float sidewaysSlip) {
    // forwardSlip keeps its default here, so that a test sees the effect of sideways slip alone
    // unless it sets the other field itself.
    WheelHit hit;
    hit.point = {3, 0, 10};
    hit.normal = {0, 1, 0};
    hit.sidewaysSlip = sidewaysSlip;
    return hit;
}

// Members are built in the order they are declared, so the engine must stay first and the bike
// must come before the wheel that takes it as parent.
struct WriterRig {
    Engine engine;
    Skidmarks& holder = GameObject::Create("Skidmarks").AddComponent<Skidmarks>();
    GameObject& bike = GameObject::Create("Bike");
    GameObject& wheel = GameObject::Create("wheelBackWheelCollider", &bike.transform());
    WheelSkidmarks& writer = wheel.AddComponent<WheelSkidmarks>();
    WriterRig() { engine.Frame(0.001); }  // the writer finds its holder at start
};

TEST(WheelSkidmarks, StartFindsBikeRootAndHolder) {
    WriterRig rig;
    // The caller is the root of the hierarchy, the bike, and not the wheel object that carries the
    // writer.
    EXPECT_EQ(rig.writer.skidCaller.get(), &rig.bike);
    EXPECT_EQ(rig.writer.skidmarks.get(), &rig.holder);
    EXPECT_EQ(rig.writer.lastSkidmark, -1);
}

TEST(WheelSkidmarks, SlipAboveTheThresholdLaysHalfItsMagnitude) {
    struct Case {
        float slip;
        bool lays;
        float intensity;
    };
    // The sign of the slip does not matter: 0.5 and -0.5 both give 0.25. A slip of 2.5 would give
    // 1.25 and is capped at 1.
    for (const Case& c : {Case{0.4f, false, 0}, Case{0.5f, true, 0.25f}, Case{-0.5f, true, 0.25f},
                          Case{2.5f, true, 1.0f}, Case{0.0f, false, 0}}) {
        // A new rig for each case, since both numMarks and lastSkidmark carry over from one call
        // to the next.
        WriterRig rig;
        rig.writer.LayMark(SlidingHit(c.slip), Vector3::zero(), 0.02f);
        EXPECT_EQ(rig.holder.numMarks, c.lays ? 1 : 0) << "slip " << c.slip;
        EXPECT_EQ(rig.writer.lastSkidmark, c.lays ? 0 : -1) << "slip " << c.slip;
        if (c.lays) {
            EXPECT_FLOAT_EQ(rig.holder.skidmarks[0].intensity, c.intensity) << "slip " << c.slip;
        }
    }
}

// Forward slip counts four times its size and sideways slip half, and the larger result wins:
// -0.14 gives 0.56, while -0.12 with 0.6 sideways gives 0.48 rather than 0.3. A forward slip of
// 0.05 is too small to count, which leaves the 0.3 from the side.
TEST(WheelSkidmarks, ASpinningOrLockedTyreLaysMarksWithoutSlidingSideways) {
    struct Case {
        float forwardSlip;
        float sidewaysSlip;
        bool lays;
        float intensity;
    };
    // The launch spins the tyre to -0.1..-0.15; a tyre rolling at speed stays under 0.08.
    for (const Case& c :
         {Case{-0.07f, 0, false, 0}, Case{0.1f, 0, false, 0}, Case{-0.14f, 0, true, 0.56f},
          Case{1.0f, 0, true, 1.0f}, Case{-0.12f, 0.6f, true, 0.48f}, Case{0.05f, 0.6f, true, 0.3f}}) {
        WriterRig rig;
        WheelHit hit = SlidingHit(c.sidewaysSlip);
        hit.forwardSlip = c.forwardSlip;
        rig.writer.LayMark(hit, Vector3::zero(), 0.02f);
        EXPECT_EQ(rig.holder.numMarks, c.lays ? 1 : 0) << "forward slip " << c.forwardSlip;
        if (c.lays) {
            EXPECT_NEAR(rig.holder.skidmarks[0].intensity, c.intensity, 1e-5f) << c.forwardSlip;
        }
    }
}

TEST(WheelSkidmarks, MarkIsLaidOneStepAheadAndChainedUntilTheSlideEnds) {
    WriterRig rig;
    const Vector3 velocity{0, 0, 10};  // m/s
    rig.writer.LayMark(SlidingHit(0.6f), velocity, 0.02f);
    // At 10 m/s and a step of 0.02 s the section goes 0.4 m past the contact point, to z = 10.4.
    EXPECT_FLOAT_EQ(rig.holder.skidmarks[0].pos.z, 10 + 2 * 10 * 0.02f);
    EXPECT_EQ(rig.holder.skidmarks[0].lastIndex, -1);

    rig.writer.LayMark(SlidingHit(0.6f), velocity, 0.02f);
    EXPECT_EQ(rig.holder.skidmarks[1].lastIndex, 0);

    // A slip of 0.1 lays nothing, but the call is still needed: it is what makes the writer forget
    // its last section.
    rig.writer.LayMark(SlidingHit(0.1f), velocity, 0.02f);
    EXPECT_EQ(rig.writer.lastSkidmark, -1) << "the trail ends with the slide";
    rig.writer.LayMark(SlidingHit(0.6f), velocity, 0.02f);
    EXPECT_EQ(rig.holder.skidmarks[2].lastIndex, -1) << "the next slide opens a new trail";
}

TEST(WheelSkidmarks, WithoutAHolderTheWriterLogsAndLaysNothing) {
    Engine e;
    // Messages from earlier tests are removed, so the one found below was written here.
    Log::Clear();
    auto& wheel = GameObject::Create("wheel");
    auto& writer = wheel.AddComponent<WheelSkidmarks>();
    e.Frame(0.02);
    EXPECT_TRUE(Log::Contains("No skidmarks object found. Skidmarks will not be drawn"));
    // A writer without a holder must still accept contacts, since its wheel goes on touching the
    // road.
    writer.LayMark(SlidingHit(1), Vector3::zero(), 0.02f);
    EXPECT_EQ(writer.lastSkidmark, -1);
}

TEST(WheelSkidmarks, HolderGivesEveryWheelColliderOneWriterInItsFirstLateUpdate) {
    Engine e;
    auto& holder = GameObject::Create("Skidmarks").AddComponent<Skidmarks>();
    auto& bike = GameObject::Create("Bike");
    auto& front = GameObject::Create("wheelFrontWheelCollider", &bike.transform());
    auto& back = GameObject::Create("wheelBackWheelCollider", &bike.transform());
    front.AddComponent<WheelCollider>();
    back.AddComponent<WheelCollider>();
    back.AddComponent<WheelSkidmarks>();  // already has one: no second
    // The flag is false until the holder has handed out the writers, and setting it keeps the work
    // to one late update.
    EXPECT_FALSE(holder.skidmake);
    e.Frame(0.02);
    EXPECT_TRUE(holder.skidmake);
    EXPECT_EQ(front.GetComponents<WheelSkidmarks>().size(), 1u);
    EXPECT_EQ(back.GetComponents<WheelSkidmarks>().size(), 1u);
}

}  // namespace

namespace {

// A wheeled box thrown sideways across a road: its tyre slides, so its writer lays a trail.
TEST(WheelSkidmarksOnTheRoad, SlidingTyreLaysAChainedTrailOnTheSurface) {
    Engine e;
    auto& road = GameObject::Create("Road");
    // The road is 1 m thick and centred at -0.5, which puts its surface at y = 0.
    road.transform().SetPosition({0, -0.5f, 0});
    road.AddComponent<BoxCollider>().size = {40, 1, 40};
    auto& holder = GameObject::Create("Skidmarks").AddComponent<Skidmarks>();

    auto& bike = GameObject::Create("Bike");
    // The tyre reaches 0.3 + 0.2 = 0.5 m below its mount, so from 0.6 the bike drops a little
    // before it settles.
    bike.transform().SetPosition({0, 0.6f, 0});
    auto& body = bike.AddComponent<Rigidbody>();
    body.mass = 200;
    // A body on a single wheel would tip over; with its rotation frozen it stays upright and the
    // slide stays sideways.
    body.constraints = RigidbodyConstraints::FreezeRotation;
    bike.AddComponent<BoxCollider>().size = {0.4f, 0.2f, 1.2f};
    auto& wheelObject = GameObject::Create("wheelBackWheelCollider", &bike.transform());
    auto& wheel = wheelObject.AddComponent<WheelCollider>();
    wheel.radius = 0.3f;
    wheel.suspensionDistance = 0.2f;
    for (int i = 0; i < 100; ++i) e.Frame(0.02);  // settles on its suspension, at rest: no marks
    // Fetched after the frames above, because the writer does not exist until the holder's first
    // late update adds it.
    auto* writer = wheelObject.GetComponent<WheelSkidmarks>();
    ASSERT_NE(writer, nullptr) << "the holder gave the wheel its writer";
    ASSERT_EQ(holder.numMarks, 0);

    // The wheel rolls along z, so 6 m/s along x is nearly pure sideways slip.
    body.SetVelocity({6, 0, 0.5f});  // m/s, mostly across the wheel
    for (int i = 0; i < 25; ++i) e.Frame(0.02);

    ASSERT_GE(holder.numMarks, 3) << "the slide lays a section per step";
    // Starts at 1 because section 0 opens the trail and has no predecessor.
    for (int n = 1; n < 3; ++n)
        EXPECT_EQ(holder.skidmarks[n].lastIndex, n - 1) << "chained to the step before";
    EXPECT_EQ(holder.skidmarks[0].lastIndex, -1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(holder.skidmarks[n].pos.y, 0.02f, 0.01f) << "on the road, lifted by groundOffset";
        // A sideways slip of 0.4 is still too small to lay a mark and half of it is 0.2, so
        // sections laid by the slide must be darker than that.
        EXPECT_GT(holder.skidmarks[n].intensity, 0.2f);
    }
    EXPECT_GT(holder.mesh()->triangleCount(), 0u);
}

}  // namespace
