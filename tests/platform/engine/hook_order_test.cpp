/*
 * Each test builds a small object tree on an Engine, steps it with hand-picked frame lengths and
 * compares the hook calls that recorders append to a Journal with an exact list. The objects are
 * made through static GameObject calls, so the Engine local has to exist before the first of them.
 * Hooks that run inside a call, such as Awake on a live object, show up in the journal at once,
 * while Start, the updates and destruction need a Frame. Clearing the journal between steps limits
 * a comparison to the lines of the last step.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "recorder.h"

using namespace redline;
using namespace redline::testing;

namespace {

// Awake/OnEnable of a component added to a live object run inside AddComponent, before the
// caller can set its fields; a scene builder's objects wake only after the builder returns.
class FieldReader : public Component {
  public:
    int value = 0;
    // Starts at -1, so an Awake that never ran differs from one that read the untouched 0.
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
};

TEST(HookOrder, LifecycleOfOneComponentOverFrames) {
    // Locals are destroyed in reverse order, so the journal, declared first, still exists while
    // the engine is torn down.
    Journal j;
    Engine e;
    auto& go = GameObject::Create("a");
    AddRecorder(go, j);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    e.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                                 "a.Update", "a.LateUpdate"}));
    j.lines.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(j.lines.empty()) << "destroy waits for the end of the frame";
    // The frame before used up its 0.02, so 0.001 is too short for a fixed step and no FixedUpdate
    // is expected. The doomed object still gets its Update and LateUpdate before it goes.
    e.Frame(0.001);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST(HookOrder, FixedStepsRunBeforeUpdatesAndFollowTheAccumulator) {
    Journal j;
    Engine e;
    AddRecorder(GameObject::Create("a"), j);
    e.Frame(0.05);  // 2 fixed steps, remainder 0.01 carried over
    EXPECT_EQ(j.Count("a.FixedUpdate"), 2);
    EXPECT_LT(j.IndexOf("a.FixedUpdate"), j.IndexOf("a.Update"));
    j.lines.clear();
    e.Frame(0.01);  // the carried 0.01 completes a third step
    EXPECT_EQ(j.Count("a.FixedUpdate"), 1);
    j.lines.clear();
    // The third step left nothing over, so 0.005 stays below 0.02: a frame can pass without a
    // fixed step but still has its Update.
    e.Frame(0.005);
    EXPECT_EQ(j.Count("a.FixedUpdate"), 0);
    EXPECT_EQ(j.Count("a.Update"), 1);
}

TEST(HookOrder, ObjectsDepthFirstThenComponentsInAddOrder) {
    Journal j;
    Engine e;
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root.transform());
    auto& second = GameObject::Create("second");
    // Recorders are added in the reverse of the object order expected below, so a pass in plain
    // registration order would fail.
    AddRecorder(second, j, "second");
    AddRecorder(child, j, "child");
    AddRecorder(root, j, "root1");
    AddRecorder(root, j, "root2");
    j.lines.clear();
    e.Frame(0.001);
    std::vector<std::string> updates;
    // The dot matters: a bare "Update" would also match the FixedUpdate and LateUpdate lines.
    for (auto& l : j.lines)
        if (l.ends_with(".Update")) updates.push_back(l);
    EXPECT_EQ(updates,
              (std::vector<std::string>{"root1.Update", "root2.Update", "child.Update", "second.Update"}));
}

// A component made during Update is started in the next flush: no Update before its Start, and
// no LateUpdate in the frame it was made in.
class Spawner : public Component {
  public:
    // Filled in after AddComponent has returned, which is early enough because only Update reads
    // it.
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
        // Without this guard the second frame would make another "late" object and add its wake
        // lines to the journal.
        if (spawned) return;
        spawned = true;
        AddRecorder(GameObject::Create("late"), *journal);
    }
};

TEST(HookOrder, ComponentMadeDuringAFrameStartsBeforeItsFirstUpdate) {
    Journal j;
    Engine e;
    GameObject::Create("spawner").AddComponent<Spawner>().journal = &j;
    e.Frame(0.001);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    e.Frame(0.02);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                                 "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST(HookOrder, DeactivationDisablesSubtreeAndReactivationDoesNotRepeatAwakeOrStart) {
    Journal j;
    Engine e;
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    AddRecorder(child, j);
    // Uses up the child's Start, so a repeated one would show after the reactivation.
    e.Frame(0.001);
    j.lines.clear();
    parent.SetActive(false);
    // The child's own flag stays true; only the parent's state makes it inactive in the hierarchy.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    e.Frame(0.001);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnDisable"}));
    j.lines.clear();
    parent.SetActive(true);
    e.Frame(0.001);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

// Shows or hides another object from its Update, and has no other per-frame hook.
class Toggler : public Component {
  public:
    GameObject* target = nullptr;
    bool show = true;
    int updates = 0;
    void Update() override {
        ++updates;
        if (target) target->SetActive(show);
    }
};

TEST(HookOrder, AnObjectShownOrHiddenByAnEarlierUpdateGetsTheRestOfThatFrameAsItIsThen) {
    // Every case three frames long: started, toggled in the second frame by an Update that runs
    // before the target's, then one more frame.
    struct Case {
        const char* name;
        bool startsShown;
        bool show;
        std::vector<std::string> secondFrame;
    };
    // The target has already started in both cases, so no Start is expected. When shown, it is
    // enabled before its own turn in the pass and still gets Update and LateUpdate; when hidden,
    // it loses both.
    const Case cases[] = {
        {"shown", false, true, {"t.OnEnable", "t.Update", "t.LateUpdate"}},
        {"hidden", true, false, {"t.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        Engine e;
        // Created before the target so that its Update comes first in the pass.
        auto& toggler = GameObject::Create("toggler").AddComponent<Toggler>();
        auto& target = GameObject::Create("t");
        AddRecorder(target, j);
        e.Frame(0.001);  // the target starts while shown
        target.SetActive(c.startsShown);
        // Lets a whole frame pass in the starting state, so the toggle is the only change in the
        // frame that is checked.
        e.Frame(0.001);
        j.lines.clear();
        toggler.target = &target;
        toggler.show = c.show;
        e.Frame(0.001);
        EXPECT_EQ(j.lines, c.secondFrame);
        j.lines.clear();
        toggler.target = nullptr;
        e.Frame(0.001);
        EXPECT_EQ(j.Count("t.Update"), c.show ? 1 : 0);
        // Four frames ran: the start, the settling one, the toggle and the one after it.
        EXPECT_EQ(toggler.updates, 4) << "a class with only an Update keeps getting it";
    }
}

TEST(HookOrder, InactiveObjectWakesOnlyWhenFirstActivated) {
    Journal j;
    Engine e;
    auto& go = GameObject::Create("a");
    // Must come before AddRecorder, since a component added to an active object wakes inside that
    // call.
    go.SetActive(false);
    AddRecorder(go, j);
    e.Frame(0.02);
    EXPECT_TRUE(j.lines.empty());
    go.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST(HookOrder, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    Journal j;
    Engine e;
    auto& r = AddRecorder(GameObject::Create("a"), j);
    // Awake and OnEnable have already run by now, but Start is still due and waits until the
    // component is enabled again.
    r.SetEnabled(false);
    e.Frame(0.02);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    j.lines.clear();
    r.SetEnabled(true);
    e.Frame(0.001);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(HookOrder, SceneBuilderObjectsWakeAfterTheBuilderWithTheirFieldsSet) {
    Journal j;
    Engine e;
    FieldReader* reader = nullptr;
    e.scenes().Register("Built", 3, [&](Scene&) {
        auto& go = GameObject::Create("r");
        reader = &go.AddComponent<FieldReader>();
        // Set after AddComponent returned; on a live object Awake would already have seen 0.
        reader->value = 42;
        AddRecorder(go, j);
    });
    // An ASSERT, because reader stays null unless the builder has run.
    ASSERT_TRUE(e.Boot("Built"));
    EXPECT_EQ(reader->seenAtAwake, 42);
    // No Start yet, as Boot is not followed by a frame here.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnSceneLoaded"}));
}

TEST(HookOrder, DestroyRunsChildrenFirstAndClearsReferences) {
    Journal j;
    Engine e;
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    AddRecorder(parent, j);
    AddRecorder(child, j);
    Ref<GameObject> refToChild(&child);
    e.Frame(0.001);
    j.lines.clear();
    GameObject::Destroy(parent);
    EXPECT_TRUE(refToChild);
    e.Frame(0.001);
    EXPECT_FALSE(refToChild);
    // The removing frame first logs Update and LateUpdate for both objects, so only the last four
    // lines are the teardown.
    auto tail = std::vector<std::string>(j.lines.end() - 4, j.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

}  // namespace
