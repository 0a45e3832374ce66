/*
 * Drives tweens through a real Engine and checks what they do to objects over time. Each test
 * makes its Engine first, creates objects, starts tweens through the static Tween calls with
 * chained settings, and then moves the clock with Advance or Frame before reading positions,
 * scales, alphas or rotations. Expected values come from elapsed time, mostly with a linear curve
 * so that they can be worked out by hand. Values at the end of a tween are mostly compared
 * tightly, those on the way with a tolerance.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace redline;

namespace {

float X(GameObject& o) {
    return o.transform().localPosition().x;
}

// The delay comes on top of the duration: the tween moves from 0.5 s to 1.5 s. At 1.0 s it is half
// way, so x is 5.
TEST(Tween, WaitsForItsDelayThenReachesTheTargetAtItsTime) {
    Engine e;
    auto& box = GameObject::Create("box");
    // A counter rather than a flag, so that a second completion call would be noticed too.
    int completions = 0;
    Tween::MoveLocalX(box, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetOnComplete([&] {
        ++completions;
    });

    e.Advance(0.5);
    EXPECT_FLOAT_EQ(X(box), 0) << "still in its delay";
    e.Advance(0.5);
    EXPECT_NEAR(X(box), 5, 1e-3);
    EXPECT_TRUE(Tween::IsTweening(box));
    // Stops one sixtieth of a second short of the end, where x is about 9.83. This pins the finish
    // to the last step instead of somewhere before it.
    e.Advance(0.5 - 1.0 / 60);
    EXPECT_LT(X(box), 10);
    EXPECT_EQ(completions, 0);
    e.Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(X(box), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(box));
    // Runs on past the end to show that a finished tween does not complete again.
    e.Advance(0.5);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, OneAxisMovesLeaveTheOtherAxesToOthers) {
    Engine e;
    auto& box = GameObject::Create("box");
    // Three different start values make a mix-up of axes visible. If either tween wrote back the
    // whole position it started from, it would undo the other's axis, and z must stay 3.
    box.transform().SetLocalPosition({1, 2, 3});
    Tween::MoveLocalX(box, 11, 1.0f).SetEase(Ease::Linear);
    Tween::MoveLocalY(box, 22, 1.0f).SetEase(Ease::Linear);
    e.Advance(1.0);
    EXPECT_EQ(box.transform().localPosition(), Vector3(11, 22, 3));
}

TEST(Tween, DefaultCurveIsOutExpo) {
    Engine e;
    auto& box = GameObject::Create("box");
    Tween::MoveLocalX(box, 1, 1.0f);
    e.Advance(0.1);
    // With no SetEase, a tenth of the time already covers half the way. A linear default would
    // give 0.1 here.
    EXPECT_NEAR(X(box), 0.5f, 1e-3);
}

TEST(Tween, FromValueHoldsThroughTheDelay) {
    Engine e;
    auto& closeButton = GameObject::Create("CloseBtn");
    // The start scale applies as soon as the chain is done, not when the delay ends. Otherwise the
    // button would show at full size for 2.5 s and then vanish to grow in.
    Tween::Scale(closeButton, Vector3(1, 1, 1), 0.5f)
        .SetFrom(Vector3(0, 0, 1))
        .SetDelay(2.5f)
        .SetEase(Ease::Spring);
    EXPECT_EQ(closeButton.transform().localScale(), Vector3(0, 0, 1)) << "put in place at once";
    // 2.45 s is just inside the delay, and the next step ends at 3.05 s, just past 2.5 + 0.5. The
    // margins keep frame rounding from deciding the result.
    e.Advance(2.45);
    EXPECT_EQ(closeButton.transform().localScale(), Vector3(0, 0, 1));
    e.Advance(0.6);
    EXPECT_EQ(closeButton.transform().localScale(), Vector3(1, 1, 1));
}

// Both tweens reach 0.25 together. During the half second at scale zero only the unscaled one
// moves on, to 0.75.
TEST(Tween, GameTimeTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    Engine e;
    auto& game = GameObject::Create("game");
    auto& real = GameObject::Create("real");
    Tween::MoveLocalX(game, 1, 1.0f).SetEase(Ease::Linear);
    Tween::MoveLocalX(real, 1, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    e.Advance(0.25);
    Time::SetTimeScale(0);
    e.Advance(0.5);
    EXPECT_NEAR(X(game), 0.25f, 1e-3);
    EXPECT_NEAR(X(real), 0.75f, 1e-3);
    Time::SetTimeScale(1);
    // Exactly the 0.75 s the game-time tween still lacks. The other one gets 1.5 s in total and
    // must stop at its target, not run beyond it.
    e.Advance(0.75);
    EXPECT_FLOAT_EQ(X(game), 1);
    EXPECT_FLOAT_EQ(X(real), 1);
}

TEST(Tween, CancelStopsEveryTweenOfThatObjectWhereItStands) {
    Engine e;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    bool aCompleted = false;
    Tween::MoveLocalX(a, 1, 1.0f).SetEase(Ease::Linear).SetOnComplete([&] { aCompleted = true; });
    // A second tween on the same object, of another kind. IsTweening(a) turns false below only if
    // Cancel removes both.
    Tween::Scale(a, 2, 1.0f);
    Tween::MoveLocalX(b, 1, 1.0f).SetEase(Ease::Linear);
    e.Advance(0.5);
    Tween::Cancel(a);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    // Takes the position as it is instead of assuming 0.5, since the point is that it no longer
    // changes: no jump to the target and no return to the start.
    float stoppedAt = X(a);
    e.Advance(1.0);
    EXPECT_FLOAT_EQ(X(a), stoppedAt);
    EXPECT_FALSE(aCompleted);
    EXPECT_FLOAT_EQ(X(b), 1);
}

TEST(Tween, TweensOfADestroyedObjectVanishQuietly) {
    Engine e;
    auto& doomed = GameObject::Create("doomed");
    bool completed = false;
    TweenHandle h = Tween::MoveLocalX(doomed, 1, 1.0f).SetOnComplete([&] { completed = true; });
    e.Advance(0.2);
    GameObject::Destroy(doomed);
    // Takes the total to 1.7 s, past the tween's 1 s end, so a tween that was still alive would
    // have completed by now.
    e.Advance(1.5);
    EXPECT_FALSE(completed);
    // The handle outlives both the object and its tween, and must still give an answer when asked.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(TweenSystem::Current().runningCount(), 0u);
    EXPECT_FALSE(Log::Contains("doomed"));
}

TEST(Tween, RotationsTakeTheShortWayAndTurnsAboutAnAxisGoAllTheWay) {
    Engine e;
    auto& numeral = GameObject::Create("numeral");
    auto& wheel = GameObject::Create("wheel");
    // From -0.1 degrees back to its own rotation: a hair's turn, not a full circle.
    Tween::RotateY(numeral, 0, 0.8f).SetFrom(-0.1f).SetEase(Ease::Linear);
    // A full turn ends in the rotation it began with, so blending between start and end rotations
    // would not move the wheel at all. The tween has to follow the angle itself.
    Tween::RotateAround(wheel, Vector3::forward(), 360, 1.0f).SetEase(Ease::Linear);
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        e.Frame(1.0 / 60);
        largest =
            std::max(largest, Quaternion::Angle(numeral.transform().localRotation(), Quaternion::identity()));
    }
    // The start is 0.1 degrees away, and 0.11 leaves room for rounding. Going the long way round
    // would pass through angles near 180.
    EXPECT_LT(largest, 0.11f);
    // 30 frames of 1/60 s are half of the one-second turn, so 180 degrees. The second half brings
    // the angle back to 0.
    EXPECT_NEAR(Quaternion::Angle(wheel.transform().localRotation(), Quaternion::identity()), 180, 0.5f);
    e.Advance(0.5);
    EXPECT_NEAR(Quaternion::Angle(wheel.transform().localRotation(), Quaternion::identity()), 0, 0.1f);
}

TEST(Tween, InterfaceMovesSlideTheAnchoredPosition) {
    Engine e;
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& panel = GameObject::Create("GreetText", &canvas.transform());
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({0, 150});
    Tween::MoveX(panel, 0, 0.6f).SetFrom(1300).SetEase(Ease::OutBack);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(1300, 150));
    float leftmost = 1300;
    // 36 frames of 1/60 s make up the whole 0.6 s. The lowest x is tracked per frame because the
    // overshoot is over by the time the tween ends.
    for (int i = 0; i < 36; ++i) {
        e.Frame(1.0 / 60);
        leftmost = std::min(leftmost, rect.anchoredPosition().x);
    }
    // OutBack overshoots by about a tenth of the distance: 1300 * 0.1 puts x near -130,
    // comfortably below -100.
    EXPECT_LT(leftmost, -100) << "the back curve slides past its place before settling";
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 150));
}

TEST(Tween, FadeDrivesTheCanvasGroupElseTheImage) {
    Engine e;
    auto& ad = GameObject::Create("MenuAdImg");
    auto& image = ad.AddComponent<Image>();
    // The fade has no SetFrom, so it starts from the alpha set here and gives 0.5 half way to 1.
    image.SetAlpha(0);
    auto& page = GameObject::Create("page");
    auto& group = page.AddComponent<CanvasGroup>();
    // The page has both a group and an image, so the checks below can tell which one the fade
    // picks.
    auto& pageImage = page.AddComponent<Image>();
    Tween::Fade(ad, 1, 1.0f).SetIgnoreTimeScale().SetEase(Ease::Linear);
    Tween::Fade(page, 0, 1.0f).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    // With the time scale at zero, only the ad's fade advances, which shows that the setting
    // belongs to one tween and not to fades in general.
    e.Advance(0.5);
    EXPECT_NEAR(image.alpha(), 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    Time::SetTimeScale(1);
    e.Advance(1.0);
    EXPECT_FLOAT_EQ(image.alpha(), 1);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_FLOAT_EQ(pageImage.alpha(), 1) << "the group fades, not each image under it";
}

TEST(Tween, FadeOfAnObjectWithNothingToFadeSaysSo) {
    Engine e;
    auto& bare = GameObject::Create("bare");
    // The missing target is reported when the tween is made, not after the one-second delay, and
    // the returned handle still accepts chained settings.
    TweenHandle h = Tween::Fade(bare, 0, 1.0f).SetDelay(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Log::Contains("\"bare\" has no canvas group, image or text"));
}

TEST(Tween, ValueTweenPingPongsForItsCycles) {
    Engine e;
    auto& owner = GameObject::Create("owner");
    std::vector<float> seen;
    // One cycle is a single pass of 1 s, so two with PingPong go 0 to 1 and back to 0 in 2 s.
    Tween::Value(owner, 0, 1, 1.0f, [&](float v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::PingPong);
    // Must be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen.back(), 0) << "the start value is handed over at once";
    e.Advance(0.5);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-3);
    e.Advance(0.5);
    EXPECT_NEAR(seen.back(), 1, 1e-3);
    e.Advance(0.5);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-3);
    e.Advance(0.5);
    EXPECT_FLOAT_EQ(seen.back(), 0);
    EXPECT_FALSE(Tween::IsTweening(owner));
}

TEST(Tween, EndlessLoopRunsUntilCancelled) {
    Engine e;
    auto& pulse = GameObject::Create("pulse");
    // A loop count of 0 means no end, so this tween stops only when cancelled.
    Tween::Scale(pulse, 2, 0.5f).SetEase(Ease::Linear).SetLoops(0);
    // 1.25 s is two cycles of 0.5 s plus 0.25 s, half of the third. Between scales 1 and 2 that
    // gives 1.5.
    e.Advance(1.25);
    EXPECT_NEAR(pulse.transform().localScale().x, 1.5f, 1e-3) << "half way through its third cycle";
    Tween::Cancel(pulse);
    EXPECT_FALSE(Tween::IsTweening(pulse));
}

TEST(Tween, CompletionCanChainTheNextTween) {
    Engine e;
    auto& box = GameObject::Create("box");
    // The callback starts a tween on the same object while the first is just finishing, so the
    // system must cope with new tweens being added from inside a completion.
    Tween::MoveLocalX(box, 1, 0.5f).SetOnComplete([&] {
        Tween::MoveLocalX(box, 0, 0.5f).SetEase(Ease::Linear);
    });
    e.Advance(0.5);
    EXPECT_FLOAT_EQ(X(box), 1);
    // Slightly more than the second tween's 0.5 s, which leaves room for it starting only once the
    // first has completed.
    e.Advance(0.55);
    EXPECT_FLOAT_EQ(X(box), 0);
    EXPECT_FALSE(Tween::IsTweening(box));
}

}  // namespace
