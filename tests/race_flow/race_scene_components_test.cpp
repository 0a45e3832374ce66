// The small components a race scene may carry: the race timer, the fill circle and the ready sign.

#include "platform/ui/text.h"
#include "race_flow/ready_123.h"
#include "race_flow/save_pop_up.h"
#include "race_flow/timer.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

// Adds small components by hand to a running track scene and lets engine frames drive them. The
// first frame of a race opens the nitro offer, which holds time at zero. The timer and sign tests
// close it first because they count game time; the fill circle test leaves it open to show that
// filling goes on regardless.
class SceneComponentsTest : public RaceSceneTest {
  protected:
    GameObject& Holder(const std::string& name) {
        GameObject& o = GameObject::Create(name);
        return o;
    }
};

TEST_F(SceneComponentsTest, TimerCountsTwentySecondsDownMarksTimeOverAndStopsAtZero) {
    StartPlainRace();
    CloseOffer();
    GameObject& o = Holder("Timer");
    Text& label = o.AddComponent<Text>();
    auto& timer = o.AddComponent<Timer>();
    timer.text = &label;
    Frames(1);
    // The flag is already set after the first frame, with nearly all of the 20 s still to run, so
    // it does not mean that the count has ended.
    EXPECT_TRUE(race().TimeOver);
    EXPECT_FALSE(timer.stop);
    EXPECT_EQ(label.text, "0:20");
    Seconds(5.3f);
    // About 14.7 s remain, and the label rounds to the nearest second rather than cutting down to
    // 14.
    EXPECT_EQ(label.text, "0:15");
    Seconds(14.4f);
    EXPECT_FALSE(timer.reachedZero());
    Seconds(0.5f);
    EXPECT_TRUE(timer.reachedZero());
    EXPECT_TRUE(timer.stop);
    EXPECT_EQ(timer.Label(), "0:00");
}

TEST_F(SceneComponentsTest, TimerLabelShowsMinutesAndTwoDigitSeconds) {
    StartPlainRace();
    CloseOffer();
    GameObject& o = Holder("Timer");
    auto& timer = o.AddComponent<Timer>();
    // Lets the timer begin its own count before other times are put in.
    Frames(1);
    timer.startTimer(125.4f);
    EXPECT_EQ(timer.Label(), "2:05");
    timer.startTimer(59.7f);
    // Rounding would turn 59.7 into 60, so the seconds are capped at 59.
    EXPECT_EQ(timer.Label(), "0:59") << "seconds never show 60";
}

TEST_F(SceneComponentsTest, FillCircleGrowsEveryFrameAndOnceFullKeepsTimeRunning) {
    StartPlainRace();
    Frames(1);
    GameObject& o = Holder("SavePopUp");
    auto& fill = o.AddComponent<Image>();
    auto& pop = o.AddComponent<SavePopUp>();
    pop.FillCircle = &fill;
    Frames(1);  // it starts and fills in the same frame
    EXPECT_NEAR(fill.fillAmount(), 0.008f, 1e-6);
    // Growth is 0.008 a frame whatever the clock does: 101 frames give 0.808, and 127 would give
    // 1.016, past full, while the image stays at 1.
    Frames(100);
    EXPECT_NEAR(pop.timer(), 0.808f, 1e-4);
    EXPECT_EQ(Time::timeScale(), 0) << "the nitro offer still holds time";
    Frames(26);
    EXPECT_GE(pop.timer(), 1.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
    EXPECT_EQ(Time::timeScale(), 1);
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1) << "every frame from then on";
}

TEST_F(SceneComponentsTest, ReadySignsShowOneAfterAnotherEachTurningAQuarterTurn) {
    StartPlainRace();
    CloseOffer();
    GameObject& o = Holder("Ready123");
    auto& ready = o.AddComponent<Ready123>();
    // The signs start hidden and are assigned before the component's first frame, which shows the
    // first one.
    for (auto [field, name] : {std::pair{&ready.one, "one"}, {&ready.two, "two"}, {&ready.three, "three"}}) {
        GameObject& sign = GameObject::Create(name, &o.transform());
        sign.SetActive(false);
        *field = &sign;
    }
    Frames(1);
    EXPECT_TRUE(Shown("one"));
    Seconds(0.97f);
    EXPECT_NEAR(ready.one->transform().localEulerAngles().y, 90, 0.01f);
    Seconds(0.05f);
    EXPECT_FALSE(Shown("one"));
    EXPECT_TRUE(Shown("two"));
    Seconds(1);
    EXPECT_FALSE(Shown("two"));
    EXPECT_TRUE(Shown("three"));
    Seconds(0.5f);
    // Half a second into the last sign's turn. A quarter turn spread over one second is 1.5
    // degrees a frame, which is the tolerance.
    EXPECT_NEAR(ready.three->transform().localEulerAngles().y, 45, 1.5f);
    Seconds(0.55f);
    EXPECT_NEAR(ready.three->transform().localEulerAngles().y, 90, 0.01f);
}

}  // namespace
}  // namespace redline::testing
