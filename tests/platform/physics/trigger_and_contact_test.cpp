// Trigger volumes and contacts, delivered after the step to the components of both objects.

#include <gtest/gtest.h>

#include "physics_rig.h"
#include "platform/engine/engine.h"

using namespace redline;
using namespace redline::testing;

namespace {

// A wall-like volume standing on y = 0: 20 m wide, 3 m high and 1 m deep, so it reaches half a
// metre to either side of z.
GameObject& MakeTriggerVolume(const std::string& name, float z) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition({0, 1.5f, z});
    auto& box = go.AddComponent<BoxCollider>();
    box.size = {20, 3, 1};
    box.isTrigger = true;
    return go;
}

TEST(Trigger, BikePassingThroughEntersOnceAndExitsOnce) {
    Engine e;
    MakeTrack();
    GameObject& finish = MakeTriggerVolume("EndTrigger", 8);
    auto& finishLog = finish.AddComponent<PhysicsLog>();
    BikeRig bike = MakeBike();
    auto& bikeLog = bike.root->AddComponent<PhysicsLog>();
    // The bike settles on its springs before the drive starts, so that the landing does not
    // disturb the speeds compared below.
    e.Advance(1.0);
    bike.rear->motorTorque = 500;

    // The chassis (1.4 m long, centred on the origin) reaches the volume's near face (z = 7.5) at
    // z = 6.8 and leaves its far face at z = 9.2.
    float enteredAt = -1, leftAt = -1;
    float previousSpeed = 0;
    for (int i = 0; i < 300; ++i) {
        // The number of lines before the frame tells whether this frame brought an event; only
        // then is the position noted.
        std::size_t before = bikeLog.lines.size();
        e.Frame(0.02);
        float speed = bike.body->velocity().z;
        // Under steady drive the speed may not drop anywhere, so a volume that held the bike back
        // would show in the very frame it did so.
        ASSERT_GE(speed, previousSpeed - 1e-3f) << "a trigger does not push";
        previousSpeed = speed;
        if (bikeLog.lines.size() == before) continue;
        float z = bike.root->transform().position().z;
        (bikeLog.lines.back() == "Enter:EndTrigger" ? enteredAt : leftAt) = z;
    }
    // Whole lists are compared, so a repeated event or one in the wrong order fails as well. Both
    // sides get the pair, each naming the other.
    EXPECT_EQ(bikeLog.lines, (std::vector<std::string>{"Enter:EndTrigger", "Exit:EndTrigger"}));
    EXPECT_EQ(finishLog.lines, (std::vector<std::string>{"Enter:Bike", "Exit:Bike"}));
    // Contacts are found at the pose the step starts from, and the event comes with the pose the
    // step ends at: about two steps' travel (0.07 m each here) after the face.
    EXPECT_GT(enteredAt, 6.8f);
    EXPECT_LT(enteredAt, 6.8f + 0.2f);
    EXPECT_GT(leftAt, 9.2f);
    EXPECT_LT(leftAt, 9.2f + 0.2f);
}

TEST(Trigger, ExitIsReportedEvenWhenTheBodyStopsInsideAndLeavesLater) {
    Engine e;
    GameObject& zone = MakeTriggerVolume("Zone", 0);
    auto& log = zone.AddComponent<PhysicsLog>();
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({0, 1.5f, -3});
    auto& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    ball.AddComponent<SphereCollider>().radius = 0.2f;
    body.SetVelocity({0, 0, 3});
    // From z = -3 at 3 m/s the ball stands at about z = 0 after a second, in the middle of the
    // volume, which it touched at about z = -0.7.
    e.Advance(1.0);
    body.SetVelocity({0, 0, 0});
    // Two seconds at rest inside may bring neither a second Enter nor an early Exit.
    e.Advance(2.0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter:Ball"}));
    // Sent back the way it came: the exit still has to be noticed after the long rest.
    body.SetVelocity({0, 0, -3});
    e.Advance(1.0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter:Ball", "Exit:Ball"}));
}

// At top speed a bike covers 1.6 m per step, more than a thin finish line and its own length.
TEST(Trigger, AFastBodyDoesNotSlipThroughAThinVolume) {
    Engine e;
    auto& line = GameObject::Create("EndTrigger");
    line.transform().SetPosition({0, 1, 20});
    auto& box = line.AddComponent<BoxCollider>();
    box.size = {20, 4, 0.05f};
    box.isTrigger = true;
    auto& lineLog = line.AddComponent<PhysicsLog>();
    auto& bike = GameObject::Create("Bike");
    bike.transform().SetPosition({0, 1, 0});
    auto& body = bike.AddComponent<Rigidbody>();
    body.useGravity = false;
    bike.AddComponent<SphereCollider>().radius = 0.3f;
    auto& bikeLog = bike.AddComponent<PhysicsLog>();
    // 81 m/s over 0.02 s is 1.62 m, while ball and line overlap along only 0.6 + 0.05 = 0.65 m of
    // travel. Step positions such as 19.44 and 21.06 lie on either side of the line at 20 without
    // touching it, so a test of overlap at the end of each step would see nothing.
    body.SetVelocity({0, 0, 81});
    e.Advance(1.0);
    // Both events are due even though the ball is inside for less than a step.
    EXPECT_EQ(bikeLog.lines, (std::vector<std::string>{"Enter:EndTrigger", "Exit:EndTrigger"}));
    EXPECT_EQ(lineLog.lines, (std::vector<std::string>{"Enter:Bike", "Exit:Bike"}));
}

TEST(Contact, LandingEntersOnceWithTheOtherSideAndItsText) {
    Engine e;
    auto& track = MakeTrack();
    auto& trackLog = track.AddComponent<PhysicsLog>();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 2.5f, 0});
    crate.AddComponent<Rigidbody>().mass = 10;
    crate.AddComponent<BoxCollider>();
    auto& log = crate.AddComponent<PhysicsLog>();
    e.Advance(3.0);  // falls 2 m, lands at about 6.3 m/s and rests

    // One line after three seconds, most of them spent at rest: a contact that lasts is not
    // reported anew in later steps.
    ASSERT_EQ(log.lines, (std::vector<std::string>{"Hit:Track"}));
    ASSERT_EQ(trackLog.lines, (std::vector<std::string>{"Hit:Crate"}));
    const Collision& hit = log.hits.front();
    EXPECT_EQ(hit.collider->gameObject().tag, "street");
    // The field holds the other side's body, and the track has none. The track's own record,
    // checked last, holds the crate's.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The speed is that of the other side as seen from this one: 0 - (-6.3) = +6.3, from a fall of
    // 2 m with sqrt(2 * 9.81 * 2) = 6.26. The track sees the same landing with the opposite sign.
    EXPECT_NEAR(hit.relativeVelocity.y, 6.3f, 0.3f) << "the ground comes up at the falling crate";
    // Has to be asserted before front() is used, which needs at least one contact.
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().normal.y, 1, 1e-3f) << "from the ground towards the crate";
    EXPECT_NEAR(hit.contacts.front().point.y, 0, 0.05f);
    // A search from the back limited to position 0 tests whether the text starts like this; the
    // number of contacts is left open.
    EXPECT_EQ(hit.ToString().rfind("(other: Track, tag: street, contacts: ", 0), 0u) << hit.ToString();
    EXPECT_NEAR(trackLog.hits.front().relativeVelocity.y, -6.3f, 0.3f);
    EXPECT_EQ(trackLog.hits.front().rigidbody, crate.GetComponent<Rigidbody>());
}

// Sliding and rolling contacts hover around zero separation; they still enter only once.
TEST(Contact, SlidingAndRollingEnterOnce) {
    Engine e;
    MakeTrack();
    auto& ball = GameObject::Create("Ball");
    // Both bodies start exactly touching the track, which puts them at zero separation from the
    // first step. The crate stands 3 m to the side, so the two do not meet and the lists hold the
    // track alone.
    ball.transform().SetPosition({0, 0.5f, 0});
    ball.AddComponent<Rigidbody>().SetVelocity({0, 0, 5});
    ball.AddComponent<SphereCollider>();
    auto& ballLog = ball.AddComponent<PhysicsLog>();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({3, 0.5f, 0});
    crate.AddComponent<Rigidbody>().SetVelocity({0, 0, 8});
    crate.AddComponent<BoxCollider>();
    auto& crateLog = crate.AddComponent<PhysicsLog>();
    e.Advance(5.0);
    EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"Hit:Track"}));
    EXPECT_EQ(crateLog.lines, (std::vector<std::string>{"Hit:Track"}));
    // Makes sure that the single event comes from a long roll and not from a ball that stood
    // still.
    EXPECT_GT(ball.transform().position().z, 10.0f) << "it rolled";
}

TEST(Contact, DisabledColliderNoLongerTouches) {
    Engine e;
    MakeTrack();
    auto& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    auto& box = crate.AddComponent<BoxCollider>();
    e.Advance(1.0);
    // Shows first that the crate is held up, so that the fall below can only come from the
    // collider being switched off.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    box.SetEnabled(false);
    e.Advance(0.5);
    // Half a second of free fall is about 1.2 m, from y = 0.5 to about -0.7. A crate still held up
    // would stay near 0.5.
    EXPECT_LT(crate.transform().position().y, -0.5f) << "falls through the track";
}

}  // namespace
