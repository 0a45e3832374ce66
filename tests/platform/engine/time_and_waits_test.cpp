/*
 * Drives the engine clock by hand and checks what runs when: frame and fixed updates, coroutines,
 * and delayed calls. Frame runs one frame of a given length, while Advance covers a span in many
 * frames of 1/60 s. Results are collected as event strings, journal lines or counters, and
 * compared after each step. The time scale is set after the Engine is made, and game-time waits
 * follow it while realtime waits do not.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "recorder.h"

using namespace redline;
using namespace redline::testing;

namespace {

// Supplies coroutines that log to events when they get past a wait, so the list shows both how far
// each came and in what order.
class Waiter : public Component {
  public:
    std::vector<std::string> events;
    Routine GameWait(float s) {
        co_await WaitForSeconds{s};
        events.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime{s};
        events.push_back("real");
    }
    // Logs before its first wait as well, which shows whether starting the coroutine runs it at
    // once or leaves it for the next frame.
    Routine Frames() {
        events.push_back("f0");
        co_await NextFrame{};
        events.push_back("f1");
        co_await NextFrame{};
        events.push_back("f2");
    }
    Routine Child() {
        co_await WaitForSeconds{1};
        events.push_back("child");
    }
    // Awaiting another routine suspends this one until the child has finished, so "child" must
    // come before "parent".
    Routine Parent() {
        co_await Child();
        events.push_back("parent");
    }
    // Never ends by itself. The number of ticks equals the number of frames it was resumed in, so
    // a count that stands still means it was stopped.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            events.push_back("tick");
        }
    }
};

TEST(Clock, TimeScaleScalesGameTimeAndFixedStepsButNotUnscaledTime) {
    Journal j;
    Engine e;
    auto& r = AddRecorder(GameObject::Create("a"), j);
    e.Advance(1.0);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    // One second of game time at a fixed step of 0.02 s gives 50 steps.
    EXPECT_EQ(j.Count("a.FixedUpdate"), 50);

    Time::SetTimeScale(0);
    j.lines.clear();
    e.Advance(1.0);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
    EXPECT_EQ(j.Count("a.FixedUpdate"), 0);
    EXPECT_EQ(j.Count("a.Update"), 60) << "frames still run when time stands still";

    Time::SetTimeScale(0.5f);
    j.lines.clear();
    e.Advance(1.0);
    EXPECT_NEAR(Time::time(), 1.5, 1e-6);
    // Half scale turns one real second into 0.5 s of game time, so 0.5 / 0.02 = 25 steps.
    EXPECT_EQ(j.Count("a.FixedUpdate"), 25);
    (void)r;
}

TEST(Clock, FrameTimeIsCappedAndFixedStepReportsItsOwnTime) {
    Engine e;
    // Reads the same Time::deltaTime() in both hooks, to show that its value depends on the phase:
    // the fixed step inside FixedUpdate, the frame's length inside Update.
    struct Probe : Component {
        float fixedDelta = 0, frameDelta = 0;
        void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
        void Update() override { frameDelta = Time::deltaTime(); }
    };
    auto& p = GameObject::Create("p").AddComponent<Probe>();
    e.Frame(5.0);  // a stall: only maximumDeltaTime of it counts
    // Game time moves by the cap of 1/3 s, while the realtime clock takes the full 5 s.
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-6);
    EXPECT_FLOAT_EQ(p.fixedDelta, 0.02f);
    EXPECT_NEAR(p.frameDelta, 1.0 / 3.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 1u);
}

TEST(Clock, NegativeTimeScaleIsRefused) {
    Engine e;
    Time::SetTimeScale(-2);
    // The negative value ends as 0, not as the scale of 1 that was in force before.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(Sequences, WaitsInGameTimeStandStillAtScaleZeroButRealtimeWaitsRun) {
    Engine e;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(w.GameWait(2));
    w.StartCoroutine(w.RealWait(2));
    Time::SetTimeScale(0);
    e.Advance(3.0);
    EXPECT_EQ(w.events, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    // The 3 s at scale zero added nothing to the game wait, so it needs the full 2 s from here:
    // 1.9 s is too short, and 0.1 s more completes it.
    e.Advance(1.9);
    EXPECT_EQ(w.events.size(), 1u);
    e.Advance(0.1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"real", "game"}));
}

TEST(Sequences, WaitOfTwoSecondsEndsOnTheFrameThatReachesTwoSeconds) {
    Engine e;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(w.GameWait(2));
    // 119 frames make about 1.983 s, and the next one reaches 2 s. As 1/60 has no exact binary
    // form, the sum may miss 2 by a rounding error, and the wait must still end on that frame.
    for (int i = 0; i < 119; ++i) e.Frame(1.0 / 60.0);
    EXPECT_TRUE(w.events.empty());
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(w.events.size(), 1u);
}

TEST(Sequences, RunsAtOnceToFirstWaitThenOneStepPerFrame) {
    Engine e;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Frames());
    EXPECT_EQ(w.events, (std::vector<std::string>{"f0"}));
    e.Frame(0.01);
    EXPECT_EQ(w.events, (std::vector<std::string>{"f0", "f1"}));
    e.Frame(0.01);
    EXPECT_EQ(w.events, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST(Sequences, AwaitingAChildRunsItToItsEndFirst) {
    Engine e;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Parent());
    e.Advance(0.5);
    EXPECT_TRUE(w.events.empty());
    // The total is now 1.1 s, past the child's wait of 1 s. The parent goes on in the same
    // advance.
    e.Advance(0.6);
    EXPECT_EQ(w.events, (std::vector<std::string>{"child", "parent"}));
}

TEST(Sequences, StopWithOwnerDeactivationStopAndDestroy) {
    Engine e;
    auto& a = GameObject::Create("a").AddComponent<Waiter>();
    auto& b = GameObject::Create("b").AddComponent<Waiter>();
    auto& c = GameObject::Create("c").AddComponent<Waiter>();
    a.StartCoroutine(a.Forever());
    RoutineHandle hb = b.StartCoroutine(b.Forever());
    c.StartCoroutine(c.Forever());
    // Lets each routine log one tick before it is stopped in its own way.
    e.Frame(0.01);
    a.gameObject().SetActive(false);
    b.StopCoroutine(hb);
    // After this c must not be read, since its component goes with the object; the checks below
    // use a and b.
    GameObject::Destroy(c.gameObject());
    e.Advance(0.5);
    EXPECT_EQ(a.events.size(), 1u);
    EXPECT_EQ(b.events.size(), 1u);
    a.gameObject().SetActive(true);
    e.Advance(0.5);
    EXPECT_EQ(a.events.size(), 1u) << "a deactivated owner's sequences stay stopped";
}

TEST(Sequences, DisablingTheComponentDoesNotStopThem) {
    Engine e;
    auto& a = GameObject::Create("a").AddComponent<Waiter>();
    a.StartCoroutine(a.Forever());
    a.SetEnabled(false);
    e.Advance(0.1);
    // 0.1 s is six frames of 1/60 s, one tick each, although the component is disabled.
    EXPECT_EQ(a.events.size(), 6u);
}

TEST(DelayedCalls, RunAtTheirGameTimeInOrderAndCancelByName) {
    Engine e;
    auto& owner = GameObject::Create("o").AddComponent<Waiter>();
    std::vector<std::string> calls;
    // Queued before "early" but due after it, so the result shows ordering by due time and not by
    // queueing.
    owner.Invoke("late", 1.0f, [&] { calls.push_back("late"); });
    owner.Invoke("early", 0.5f, [&] { calls.push_back("early"); });
    owner.Invoke("gone", 0.7f, [&] { calls.push_back("gone"); });
    EXPECT_TRUE(owner.IsInvoking("gone"));
    owner.CancelInvoke("gone");
    EXPECT_FALSE(owner.IsInvoking("gone"));
    // Without a name it asks for any pending call; "late" and "early" are still waiting.
    EXPECT_TRUE(owner.IsInvoking());
    e.Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    EXPECT_FALSE(owner.IsInvoking());
}

TEST(DelayedCalls, StandStillAtScaleZeroAndDieWithTheirOwner) {
    Engine e;
    auto& a = GameObject::Create("a").AddComponent<Waiter>();
    auto& b = GameObject::Create("b").AddComponent<Waiter>();
    int ran = 0;
    a.Invoke("x", 0.5f, [&] { ++ran; });
    b.Invoke("x", 0.5f, [&] { ++ran; });
    Time::SetTimeScale(0);
    e.Advance(2.0);
    EXPECT_EQ(ran, 0);
    // Both calls are still pending here. Destroying b drops its call, so only a's raises the
    // counter to 1.
    GameObject::Destroy(b.gameObject());
    Time::SetTimeScale(1);
    e.Advance(1.0);
    EXPECT_EQ(ran, 1);
}

TEST(DelayedCalls, RepeatUntilCancelled) {
    Engine e;
    auto& a = GameObject::Create("a").AddComponent<Waiter>();
    int ran = 0;
    a.InvokeRepeating("tick", 0.1f, 0.25f, [&] { ++ran; });
    e.Advance(1.0);  // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(ran, 4);
    a.CancelInvoke("tick");
    // Without the cancel this second would bring calls at 1.1, 1.35, 1.6 and 1.85.
    e.Advance(1.0);
    EXPECT_EQ(ran, 4);
}

}  // namespace
