/*
 * Checks the animator in two parts: its named, typed parameters and triggers, and the inverse
 * kinematics that pull a bound limb towards a goal. The limb tests build a three-joint arm and a
 * grip, and a component on the rider sets the goal from its OnAnimatorIK hook in each frame. One
 * simulated frame is enough to move the arm, after which the world positions of the joints are
 * measured. An Engine has to exist before any object is created, so each test, or each round of a
 * loop, starts with one.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/animation/two_bone_ik.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace redline;

namespace {

// The first Set fixes a parameter's type. Reading an unknown name gives zero or false without
// creating it, which is why HasParameter("right") is still false after GetFloat("right").
TEST(Animator, ParametersKeepTheirTypeAndUnknownNamesReadAsZero) {
    Engine e;
    auto& a = GameObject::Create("Rider").AddComponent<Animator>();
    a.SetFloat("speed", 42.5f);
    a.SetBool("grounded", true);
    a.SetInteger("gear", 3);
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 42.5f);
    EXPECT_TRUE(a.GetBool("grounded"));
    EXPECT_EQ(a.GetInteger("gear"), 3);
    EXPECT_EQ(a.GetFloat("right"), 0);
    EXPECT_FALSE(a.GetBool("missing"));
    EXPECT_FALSE(a.HasParameter("right"));

    Log::Clear();
    a.SetBool("speed", true);  // wrong type: refused with a line
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 42.5f);
    EXPECT_FALSE(a.GetBool("speed"));
    EXPECT_TRUE(Log::Contains("parameter \"speed\" is a float, not a bool"));
    EXPECT_EQ(a.GetInteger("speed"), 0) << "a float read as an int is not converted";
}

// GetBool looks at a trigger without using it up; ConsumeTrigger returns true once and clears it.
TEST(Animator, ATriggerIsTakenOnceAndCanBeReset) {
    Engine e;
    auto& a = GameObject::Create("Rider").AddComponent<Animator>();
    a.SetTrigger("jump");
    EXPECT_TRUE(a.GetBool("jump"));
    EXPECT_TRUE(a.ConsumeTrigger("jump"));
    EXPECT_FALSE(a.ConsumeTrigger("jump"));
    a.SetTrigger("jump");
    a.ResetTrigger("jump");
    EXPECT_FALSE(a.ConsumeTrigger("jump"));
}

TEST(FromToRotation, TurnsOneDirectionOntoAnother) {
    // The pairs include equal and opposite directions, where the cross product is zero and gives
    // no axis to turn about, and vectors that are not of unit length.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {{0, 1, 0}, {0, 1, 0}},
                                {{1, 0, 0}, {-1, 0, 0}}};
    for (const auto& p : pairs) {
        Vector3 got = FromToRotation(p[0], p[1]) * p[0].normalized();
        Vector3 want = p[1].normalized();
        EXPECT_NEAR(Vector3::Distance(got, want), 0, 1e-4) << p[1].x << "," << p[1].y << "," << p[1].z;
    }
}

// A rider's arm: shoulder, elbow 0.3 m out, hand 0.3 m further, slightly bent.
struct Arm {
    GameObject* root;
    Transform *shoulder, *elbow, *hand;
};

Arm MakeArm() {
    auto& root = GameObject::Create("Rider");
    auto& shoulder = GameObject::Create("Shoulder", &root.transform());
    auto& elbow = GameObject::Create("Elbow", &shoulder.transform());
    auto& hand = GameObject::Create("Hand", &elbow.transform());
    shoulder.transform().SetLocalPosition({0, 1.4f, 0});
    elbow.transform().SetLocalPosition({0, -0.05f, 0.3f});
    hand.transform().SetLocalPosition({0, 0.05f, 0.3f});
    return {&root, &shoulder.transform(), &elbow.transform(), &hand.transform()};
}

// Sets the right-hand goal in the IK pass, as a rider component does, and notes when it ran.
class GripHand : public Component {
  public:
    Ref<Transform> grip;
    float weight = 1;
    // Borrowed, and dereferenced without a check by every hook, so it must be set before the first
    // frame.
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnAnimatorIK(int layer) override {
        journal->push_back("IK" + std::to_string(layer));
        auto* a = gameObject().GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKPosition(AvatarIKGoal::RightHand, grip->position());
        a->SetIKRotation(AvatarIKGoal::RightHand, grip->rotation());
    }
};

// The hook holds a pointer to `journal`, so a Rig must stay where it was built while frames run; a
// copy's entries would still go to the first one. That is why Build fills a Rig in place.
struct Rig {
    Arm arm;
    Animator* animator;
    GripHand* hook;
    Transform* grip;
    std::vector<std::string> journal;
};

void Build(Rig& r, Vector3 gripAt) {
    r.arm = MakeArm();
    r.grip = &GameObject::Create("rightHand").transform();
    r.grip->SetPosition(gripAt);
    // A turned grip makes the rotation check mean something: a hand that ignored the goal's
    // rotation would be 30 degrees off.
    r.grip->SetEulerAngles({0, 30, 0});
    r.animator = &r.arm.root->AddComponent<Animator>();
    r.animator->BindLimb(AvatarIKGoal::RightHand, *r.arm.shoulder, *r.arm.elbow, *r.arm.hand);
    r.hook = &r.arm.root->AddComponent<GripHand>();
    r.hook->grip = r.grip;
    r.hook->journal = &r.journal;
}

TEST(Animator, TheIKPassRunsOncePerFrameBetweenUpdateAndLateUpdate) {
    Engine e;
    Rig r;
    Build(r, {0.1f, 1.1f, 0.4f});
    e.Frame(1.0 / 60);
    e.Frame(1.0 / 60);
    EXPECT_EQ(r.journal,
              (std::vector<std::string>{"Update", "IK0", "LateUpdate", "Update", "IK0", "LateUpdate"}));
    r.journal.clear();
    // Only the animator is switched off. The hook component stays enabled, so its Update and
    // LateUpdate still run.
    r.animator->SetEnabled(false);
    e.Frame(1.0 / 60);
    EXPECT_EQ(r.journal, (std::vector<std::string>{"Update", "LateUpdate"}))
        << "a disabled animator has no pass";
}

TEST(Animator, AReachableGoalPutsTheHandOnTheGripWithItsRotation) {
    // All three targets are within the reach of 0.608: they lie about 0.51, 0.42 and 0.34 from the
    // shoulder. A new engine for each one starts the arm from its rest pose.
    for (Vector3 target :
         {Vector3(0.1f, 1.1f, 0.4f), Vector3(-0.2f, 1.5f, 0.35f), Vector3(0.25f, 1.2f, 0.1f)}) {
        Engine e;
        Rig r;
        Build(r, target);
        // Measured before the frame, so that the check below can show that the joints turned and
        // the bones did not stretch.
        float upper = Vector3::Distance(r.arm.shoulder->position(), r.arm.elbow->position());
        float lower = Vector3::Distance(r.arm.elbow->position(), r.arm.hand->position());
        e.Frame(1.0 / 60);
        EXPECT_NEAR(Vector3::Distance(r.arm.hand->position(), target), 0, 2e-3)
            << target.x << "," << target.y;
        EXPECT_NEAR(Quaternion::Angle(r.arm.hand->rotation(), r.grip->rotation()), 0, 0.5f);
        // Bones keep their lengths.
        EXPECT_NEAR(Vector3::Distance(r.arm.shoulder->position(), r.arm.elbow->position()), upper, 1e-4);
        EXPECT_NEAR(Vector3::Distance(r.arm.elbow->position(), r.arm.hand->position()), lower, 1e-4);
    }
}

TEST(Animator, AGoalOutOfReachStretchesTheArmTowardsIt) {
    Engine e;
    Rig r;
    Vector3 far{0, 1.4f, 3};
    Build(r, far);
    e.Frame(1.0 / 60);
    Vector3 s = r.arm.shoulder->position();
    Vector3 toHand = (r.arm.hand->position() - s).normalized();
    // A dot product above 0.999 allows the arm to point at most about 2.6 degrees away from the
    // goal.
    EXPECT_GT(Vector3::Dot(toHand, (far - s).normalized()), 0.999f);
    EXPECT_NEAR(Vector3::Distance(s, r.arm.hand->position()), 0.608f, 0.01f) << "both bones in a line";
}

TEST(Animator, WeightZeroLeavesTheArmAndHalfWeightGoesPartWay) {
    Vector3 target{0.2f, 1.15f, 0.3f};
    Vector3 rest;
    {
        Engine e;
        Rig r;
        Build(r, target);
        r.hook->weight = 0;
        // Read before the frame, so it is the pose as built. It is copied out of this block
        // because the second half needs it after this engine is gone.
        rest = r.arm.hand->position();
        e.Frame(1.0 / 60);
        EXPECT_EQ(r.arm.hand->position(), rest);
    }
    Engine e;
    Rig r;
    Build(r, target);
    r.hook->weight = 0.5f;
    e.Frame(1.0 / 60);
    // Half weight aims midway between rest (0, 1.4, 0.6) and the target (0.2, 1.15, 0.3), at (0.1,
    // 1.275, 0.45).
    Vector3 half = Vector3::Lerp(rest, target, 0.5f);
    EXPECT_NEAR(Vector3::Distance(r.arm.hand->position(), half), 0, 2e-3);
}

// No limb is bound here, so nothing moves, yet the goal must survive the frame. A weight of 7 is
// stored as 1, and a goal that was never set reads as 0.
TEST(Animator, AnUnboundGoalKeepsItsValuesForTheFigureToRead) {
    Engine e;
    auto& a = GameObject::Create("Rider").AddComponent<Animator>();
    a.SetIKPosition(AvatarIKGoal::LeftFoot, {1, 2, 3});
    a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 7);
    e.Frame(1.0 / 60);
    EXPECT_EQ(a.GetIKPosition(AvatarIKGoal::LeftFoot), Vector3(1, 2, 3));
    EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1) << "weights are limited to 0..1";
    EXPECT_EQ(a.GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
}

}  // namespace
