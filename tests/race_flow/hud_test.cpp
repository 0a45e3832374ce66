// The race dashboard and the answers to graded shifts, read back from the real interface.

#include <cmath>
#include <ostream>

#include "param_names.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "race/shift_type_print.h"
#include "race_scene.h"

namespace redline::testing {
namespace {

using HudTest = RaceSceneTest;

// The name must belong to an object with an Image, as neither lookup is checked before use.
float FillOf(const std::string& name) {
    return GameObject::Find(name)->GetComponent<Image>()->fillAmount();
}

// Compares poses and not Euler numbers, so a turn of -187.2° and one of +172.8° count as the same.
float AngleBetween(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

// The fill expected is rpm / 5000 held to at most 1.
struct DialCase {
    float rpm;
    float fill;
};
void PrintTo(const DialCase& c, std::ostream* os) {
    *os << c.rpm << " rpm";
}
// RaceSceneTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DialTest : public RaceSceneTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialTest, NeedleTurnsHalfATurnOverFiveThousandRpmAndTheFillBarStaysWithinOne) {
    const DialCase c = GetParam();
    StartPlainRace();
    Frames(1);
    player().motorRPM = c.rpm;
    Frames(1);
    // The factor itself is not limited: 5200 rpm gives 1.04 and turns the needle to -187.2°, while
    // the fill bar stops at 1. At 3500 rpm they are 0.7 and -126°.
    EXPECT_FLOAT_EQ(race().RPMFactor, c.rpm / 5000);
    EXPECT_FLOAT_EQ(FillOf("RPMFillBar"), c.fill);
    Quaternion expected = Quaternion::Euler(0, 0, -180 * c.rpm / 5000);
    EXPECT_LT(AngleBetween(race().RPMNeedle->transform().localRotation(), expected), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DialTest,
                         ::testing::Values(DialCase{0, 0}, DialCase{1250, 0.25f}, DialCase{3500, 0.7f},
                                           DialCase{5000, 1}, DialCase{5200, 1}),
                         PrintedName());

TEST_F(HudTest, AboveFiveThousandRpmTheNeedleTurnsPastHalfATurn) {
    StartPlainRace();
    Frames(1);
    player().motorRPM = 5200;
    Frames(1);
    // -187.2° about the dial's axis is the same pose as +172.8°.
    Quaternion expected = Quaternion::Euler(0, 0, 172.8f);
    EXPECT_LT(AngleBetween(race().RPMNeedle->transform().localRotation(), expected), 0.05f);
}

// The bike's `speed` is in display units (2.7 per m/s); the dial shows km/h, fraction dropped.
TEST_F(HudTest, SpeedReadsInKilometresPerHourAndTheNitroTankInPerCent) {
    StartPlainRace();
    RunToLaunch();
    // The label is speed / 2.7 * 3.6: 27 is 10 m/s, so 36 km/h. The 0.4 case tells dropping from
    // rounding, as it comes to 0.53, which must read 0 and would round to 1.
    for (auto [speed, label] : {std::pair{27.0f, "36"}, {87.9f, "117"}, {0.4f, "0"}, {219.99f, "293"}}) {
        player().speed = speed;
        Frames(1);
        EXPECT_EQ(driver.Snapshot()["texts"]["SpeedText"], label) << speed;
    }
    for (auto [tank, label] : {std::pair{0.0f, "0%"}, {45.4f, "45%"}, {100.0f, "100%"}}) {
        player().powerShift = tank;
        Frames(1);
        nlohmann::json snapshot = driver.Snapshot();
        // The fill keeps the fraction that the label loses: a tank of 45.4 fills 0.454 of the
        // image and reads 45%.
        EXPECT_NEAR(snapshot["fills"]["NitroFill"].get<double>(), tank / 100, 1e-6);
        EXPECT_EQ(snapshot["texts"]["NitroText"], label);
    }
}

TEST_F(HudTest, GearLabelNamesGearsZeroToFiveAndKeepsItsTextOtherwise) {
    StartPlainRace();
    Frames(1);
    const char* labels[] = {"N", "1st", "2nd", "3rd", "4th", "5th"};
    for (int gear = 0; gear <= 5; ++gear) {
        race().SetGearText(gear);
        EXPECT_EQ(race().GearText->text, labels[gear]);
    }
    // The loop ended on gear 5, so 5th is the text left standing. A gear outside 0 to 5 must leave
    // it alone, neither clearing it nor reading past the labels.
    race().SetGearText(6);
    EXPECT_EQ(race().GearText->text, "5th");
    race().SetGearText(-1);
    EXPECT_EQ(race().GearText->text, "5th");
}

// Progress is the distance from kStartZ over the strip's length, held between 0 and 1. This strip
// is 201 long, so 100.5 past the start is 0.5 and 50.25 is 0.25.
struct ProgressCase {
    float playerZ, opponentZ;
    float playerProgress, opponentProgress;
};
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << "player at z " << c.playerZ << " opponent at z " << c.opponentZ;
}
class ProgressTest : public RaceSceneTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, BarsAndPointsShowTheShareOfTheStripCoveredAlongZ) {
    const ProgressCase c = GetParam();
    StartPlainRace();
    Frames(1);
    race().PlayerBike->transform().SetPosition({3, 1.6f, c.playerZ});
    race().OpponentBike->transform().SetPosition({-3, 1.6f, c.opponentZ});
    Frames(1);
    // The stored positions are the raw z, even before the start or past the finish; only the bars
    // are limited.
    EXPECT_FLOAT_EQ(race().PlayerPosition, c.playerZ);
    EXPECT_FLOAT_EQ(race().OppenentPosition, c.opponentZ);
    EXPECT_NEAR(FillOf("PlayerStatusBar"), c.playerProgress, 1e-5);
    EXPECT_NEAR(FillOf("AIStatusBar"), c.opponentProgress, 1e-5);
    float width = race().PlayerStatusBar->gameObject().GetComponent<RectTransform>()->rect().width;
    // With a width of zero every expected point position would be 0, and the checks below would
    // pass without showing anything.
    ASSERT_GT(width, 0);
    auto point = [](const Ref<Image>& p) {
        return p->gameObject().GetComponent<RectTransform>()->anchoredPosition();
    };
    EXPECT_NEAR(point(race().PlayerPoint).x, c.playerProgress * width, 1e-3);
    EXPECT_NEAR(point(race().AIPoint).x, c.opponentProgress * width, 1e-3);
    EXPECT_FLOAT_EQ(point(race().AIPoint).y, 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, ProgressTest,
                         ::testing::Values(ProgressCase{kStartZ, kStartZ, 0, 0},
                                           ProgressCase{kStartZ + 100.5f, kStartZ + 50.25f, 0.5f, 0.25f},
                                           ProgressCase{kStartZ - 20, kEndZ + 40, 0, 1}),
                         PrintedName());

TEST_F(HudTest, BarsFreezeOnceThePlayerHasWon) {
    StartPlainRace();
    Frames(1);
    race().PlayerBike->transform().SetPosition({3, 1.6f, kStartZ + 100.5f});
    Frames(1);
    // Set before the bikes are moved on, so the next frames must ignore the new positions. Both
    // bikes end past the finish, where live bars would read 1; the player's has to stay at 0.5 and
    // the opponent's at 0.
    race().LevelCompleted = true;
    race().PlayerBike->transform().SetPosition({3, 1.6f, kEndZ + 30});
    race().OpponentBike->transform().SetPosition({-3, 1.6f, kEndZ + 30});
    Frames(3);
    EXPECT_NEAR(FillOf("PlayerStatusBar"), 0.5f, 1e-5);
    EXPECT_NEAR(FillOf("AIStatusBar"), 0, 1e-5);
}

// Alpha falls in a straight line, 1 - |offset| / 300: 150 rpm off gives 0.5. At 299.9 the glow
// still counts as shown with an alpha of about 0.0003, while at exactly 300 it is hidden. For
// hidden cases the alpha here is not compared.
struct GlowCase {
    float offset;  // rpm from the shift point
    bool shown;
    float alpha;
};
void PrintTo(const GlowCase& c, std::ostream* os) {
    *os << c.offset << " rpm off the shift point";
}
class ShiftWindowTest : public RaceSceneTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(ShiftWindowTest, GlowIsBrightestAtTheShiftPointAndGoneThreeHundredRpmEitherSide) {
    const GlowCase c = GetParam();
    StartPlainRace();
    RunToLaunch();
    // Taken before the rpm changes, to show that the distance from the shift point alters the
    // alpha and leaves red, green and blue alone.
    const Color base = race().GlowColor;
    player().motorRPM = player().bikeSetting.shiftUpRPM + c.offset;
    Frames(1);
    EXPECT_EQ(Shown("MetreGlow"), c.shown);
    EXPECT_EQ(Shown("ShiftGlow"), c.shown);
    if (!c.shown) return;
    for (const Ref<Image>& glow : {race().MetreGlow, race().ShiftGlow}) {
        EXPECT_NEAR(glow->color.a, c.alpha, 1e-4);
        EXPECT_FLOAT_EQ(glow->color.r, base.r);
        EXPECT_FLOAT_EQ(glow->color.g, base.g);
        EXPECT_FLOAT_EQ(glow->color.b, base.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShiftWindowTest,
                         ::testing::Values(GlowCase{0, true, 1}, GlowCase{150, true, 0.5f},
                                           GlowCase{-150, true, 0.5f}, GlowCase{299.9f, true, 0.1f / 300},
                                           GlowCase{300, false, 0}, GlowCase{-300, false, 0},
                                           GlowCase{900, false, 0}),
                         PrintedName());

TEST_F(HudTest, NoGlowBeforeTheLaunch) {
    StartPlainRace();
    CloseOffer();
    // Exactly the shift point, where the glow would be brightest, so the rpm cannot be what keeps
    // it hidden; the launch not having happened is.
    player().motorRPM = player().bikeSetting.shiftUpRPM;
    Frames(10);
    EXPECT_FALSE(Shown("MetreGlow"));
    EXPECT_FALSE(Shown("ShiftGlow"));
}

// A share above 0 is the part of its speed that the opponent keeps, with the player untouched.
// With 0 the opponent is untouched and the player is set to 0.95 of the opponent's speed.
struct ShiftCase {
    float offset;  // rpm from the shift point at the tap
    ShiftType grade;
    float opponentShare;  // 0: the player's velocity follows the opponent's
};
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.grade) << " at " << c.offset << " rpm";
}
class ShiftGradeTest : public RaceSceneTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftGradeTest, ATappedShiftIsAnsweredWithItsGreetingSpeedSwingAndSound) {
    const ShiftCase c = GetParam();
    StartPlainRace();
    RunToLaunch();
    Seconds(1);
    player().motorRPM = player().bikeSetting.shiftUpRPM + c.offset;
    // The speeds differ so that the expected results cannot be confused. A perfect shift takes the
    // opponent from 30 to 28.5, a good one to 29.4. An early or late one sets the player to 0.95 *
    // 30 = 28.5, where scaling the player's own speed would give 26.6.
    const Vector3 opp{0, 0, 30}, own{0, 0, 28};
    body(*race().OpponentBike).SetVelocity(opp);
    body(*race().PlayerBike).SetVelocity(own);
    // Counted before the tap, because the source may have played already; only the difference
    // belongs to this shift.
    const auto plays = raceSound().playCount();
    ASSERT_TRUE(Tap("ShiftUp()"));
    EXPECT_EQ(player().currentGear, 2);
    EXPECT_EQ(race().GearText->text, "2nd");
    // The panel's number is the grade's enum value, so reordering ShiftType would show the wrong
    // greeting.
    EXPECT_TRUE(Shown("GreetText" + std::to_string(static_cast<int>(c.grade))));
    EXPECT_EQ(race().PerfectShifts, c.grade == ShiftType::PerfectShift ? 1 : 0);
    Vector3 ownAfter = body(*race().PlayerBike).velocity();
    Vector3 oppAfter = body(*race().OpponentBike).velocity();
    if (c.opponentShare == 0) {
        EXPECT_NEAR(ownAfter.z, 0.95f * opp.z, 1e-3);
        EXPECT_NEAR(oppAfter.z, opp.z, 1e-3);
        EXPECT_EQ(raceSound().playCount(), plays);
    } else {
        EXPECT_NEAR(oppAfter.z, c.opponentShare * opp.z, 1e-3);
        EXPECT_NEAR(ownAfter.z, own.z, 1e-3);
        EXPECT_EQ(raceSound().playCount(), plays + 1);
        EXPECT_EQ(raceSound().clip, shiftSound);
    }
    // Outside the branch: the camera shakes for early and late shifts too, although they play no
    // sound.
    EXPECT_GT(camera->GameCamera->gameObject().GetComponent<CameraShake>()->activeShakes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Grades, ShiftGradeTest,
                         ::testing::Values(ShiftCase{0, ShiftType::PerfectShift, 0.95f},
                                           ShiftCase{200, ShiftType::GoodShift, 0.98f},
                                           ShiftCase{-400, ShiftType::EarlyShift, 0},
                                           ShiftCase{400, ShiftType::LateShift, 0}),
                         PrintedName());

TEST_F(HudTest, TwoGreetingsOfOneGradeShareThePanelAndTheFirstTimerHidesIt) {
    StartPlainRace();
    RunToLaunch();
    race().GearShifted(ShiftType::GoodShift);
    Seconds(0.5f);
    race().GearShifted(ShiftType::GoodShift);
    // Entry 1 is the panel of GoodShift. It is read right after the second call, without a frame
    // between, so the slide must go back to its start at once.
    auto& rect = *race().GreetText[1]->GetComponent<RectTransform>();
    EXPECT_GT(rect.anchoredPosition().x, 1000) << "the second restarts the slide";
    // This is 0.82 s after the first greeting and 0.32 s after the second. The first one's timer
    // is due at 0.8 s and hides the shared panel, though the second greeting has not had its full
    // time.
    Seconds(0.32f);
    EXPECT_FALSE(Shown("GreetText1")) << "hidden 0.8 s after the first";
}

TEST_F(HudTest, TheShiftButtonDoesNothingToTheBikeBeforeTheLaunch) {
    StartPlainRace();
    CloseOffer();
    // Called directly and not through a tap, so a covered or disabled button cannot be the reason
    // why nothing happens.
    race().ShiftUp();
    EXPECT_EQ(player().currentGear, 0);
    EXPECT_EQ(race().GearText->text, "N");
}

TEST_F(HudTest, NitroButtonHoldsTheBikesFlagAndFadesTheBlurAfterRelease) {
    StartPlainRace();
    RunToLaunch();
    ASSERT_TRUE(Press("NitroButton(true)"));
    EXPECT_TRUE(player().shift);
    EXPECT_TRUE(race().CheckNitro);
    EXPECT_TRUE(blur().enabled());
    Seconds(1);
    ASSERT_TRUE(Release("NitroButton(true)"));
    EXPECT_FALSE(player().shift);
    EXPECT_FALSE(race().CheckNitro);
    // The blur distance falls by 0.05 a second from 0.07, which leaves 0.04 after 0.6 s.
    Seconds(0.6f);
    EXPECT_NEAR(blur().distance, 0.07f - 0.05f * 0.6f, 0.002f);
    EXPECT_TRUE(blur().enabled());
    Seconds(0.7f);  // below 0.01 by now; the blur stays on 1.5 s more
    EXPECT_LT(blur().distance, 0.01f);
    EXPECT_TRUE(blur().enabled());
    // The distance passes 0.01 at 1.2 s after the release and the blur goes off 1.5 s later, at
    // 2.7 s. The waits add up to 2.75 s, just past that. By then the distance is back at 0.07,
    // ready for the next press.
    Seconds(1.45f);
    EXPECT_FALSE(blur().enabled());
    EXPECT_FLOAT_EQ(blur().distance, 0.07f);
}

TEST_F(HudTest, ABlurFadeReleasedWhileTimeIsFrozenWaitsForTimeToRun) {
    StartPlainRace();
    RunToLaunch();
    ASSERT_TRUE(Press("NitroButton(true)"));
    race().PauseGame(true);
    race().NitroButton(false);
    // Longer than the 2.7 s that the whole fade takes, so a fade that ignored the pause would have
    // finished here.
    Seconds(5);
    EXPECT_FLOAT_EQ(blur().distance, 0.07f);
    EXPECT_TRUE(blur().enabled());
    race().PauseGame(false);
    // The fade starts from the full distance once time runs, so 3 s covers its 2.7 s.
    Seconds(3);
    EXPECT_FALSE(blur().enabled());
}

TEST_F(HudTest, ANewPressKeepsTheBlurOnThroughTheLastReleasesFade) {
    StartPlainRace();
    RunToLaunch();
    ASSERT_TRUE(Press("NitroButton(true)"));
    ASSERT_TRUE(Release("NitroButton(true)"));
    // One second into the fade the distance is near 0.02 and the old release still has its
    // switch-off to come. The 3 s after the new press run past that moment, so a press that left
    // the old fade running would lose its blur while held.
    Seconds(1);
    ASSERT_TRUE(Press("NitroButton(true)"));
    Seconds(3);
    EXPECT_TRUE(blur().enabled());
    EXPECT_FLOAT_EQ(blur().distance, 0.07f);
}

TEST_F(HudTest, NKeyHoldsNitroLikeTheButton) {
    StartPlainRace();
    RunToLaunch();
    Key("N", "down");
    // A frame has to pass after each key change before the bike's flag is checked, as the key is
    // picked up during the frame.
    Frames(1);
    EXPECT_TRUE(player().shift);
    Key("N", "up");
    Frames(1);
    EXPECT_FALSE(player().shift);
}

TEST_F(HudTest, CameraAndHeadlightButtonsToggleTheBikesObjects) {
    StartPlainRace();
    RunToLaunch();
    ASSERT_TRUE(Tap("SwitchCam()"));
    EXPECT_TRUE(race().Show);
    EXPECT_TRUE(player().insideCam->activeSelf());
    ASSERT_TRUE(Tap("SwitchCam()"));
    EXPECT_FALSE(race().Show);
    EXPECT_FALSE(player().insideCam->activeSelf());
    // The lamp's state is read and not assumed, so the test holds whether this bike starts with
    // its light on or off.
    bool lit = player().HeadLight->activeSelf();
    ASSERT_TRUE(Tap("ToggleHeadLight()"));
    EXPECT_EQ(player().HeadLight->activeSelf(), !lit);
}

// A pointer tap at the centre of an object, as the window would send it.
void TapAt(Engine& engine, const GameObject& target) {
    // A failed ASSERT ends only this helper; the calling test carries on without the tap.
    auto placement = UiLayout::Of(target);
    ASSERT_TRUE(placement);
    // The centre is in the target's own coordinates. It goes to the canvas and then through the
    // root canvas to the screen, where the pointer events are expected.
    Vector2 centre = placement->toCanvas.Apply(placement->rect.center());
    Vector2 screen = UiLayout::RootCanvasOf(target)->CanvasToScreen(centre);
    UIEventSystem::Current().QueuePointerDown(screen);
    UIEventSystem::Current().QueuePointerUp(screen);
    // Press and release are both waiting when this frame runs, so a single frame carries the whole
    // tap.
    engine.Frame(1.0 / 60.0);
}

TEST_F(HudTest, TheNitroOfferCoversTheDashboardForTapsAndKeys) {
    StartPlainRace();
    Frames(1);
    // TapAt goes by screen position, so whatever lies on top gets the tap, here the offer. Tap by
    // name further down must report false for the same covered button.
    TapAt(engine, *GameObject::Find("PauseGame(true)"));
    EXPECT_FALSE(Shown("PausePanel")) << "the tap lands on the offer";
    Key("P", "down");
    Frames(1);
    // The key is let go again, so that it is not still held when the offer closes.
    Key("P", "up");
    Frames(1);
    EXPECT_FALSE(Shown("PausePanel")) << "and so does the key";
    EXPECT_FALSE(Tap("PauseGame(true)"));
    TapAt(engine, *GameObject::Find("ShowFullNitroPop(false)"));
    EXPECT_FALSE(Shown("FullNitroPanel"));
    // The same tap as at the start now opens the pause panel, which shows that the offer was what
    // stopped it.
    TapAt(engine, *GameObject::Find("PauseGame(true)"));
    EXPECT_TRUE(Shown("PausePanel"));
}

}  // namespace
}  // namespace redline::testing
