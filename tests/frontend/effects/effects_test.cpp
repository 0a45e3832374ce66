/*
 * Plays interface effects frame by frame and checks the positions, scales, angles, texts and fill
 * amounts they reach at chosen moments. Build registers and boots a one-scene world, RunTo or
 * single frames then move game time on, and the tests read the objects back through pointers that
 * the builder filled in, so Build has to come first. The model-on-page test does without Stage: it
 * makes its own engine and objects and compares the camera's view with the canvas.
 */
#include <gtest/gtest.h>

#include <functional>

#include "frontend/effects/effects_demo_panel.h"
#include "frontend/effects/model_on_page.h"
#include "frontend/effects/rotate_effects.h"
#include "frontend/effects/tracks_tweener.h"
#include "frontend/effects/ui_effects.h"
#include "frontend/effects/ui_scale_effect.h"
#include "frontend/effects/win_particles.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_node.h"

using namespace redline;

namespace {

// Time moves in whole frames, so RunTo stops at the first frame at or past its target: RunTo(0.09)
// runs 6 frames and stands at 0.1 s. Its small margin keeps rounding in the summed time from
// adding a frame to a target such as 0.5 s, exactly 30 frames.
constexpr double kFrame = 1.0 / 60.0;

// One scene made by the test's own builder; its effects run from time 0, when the scene wakes.
class Stage {
  public:
    Engine engine;

    // The builder is copied into the registration, but what it captures by reference stays with
    // the caller. ASSERT_TRUE needs a void function, and on failure it leaves only Build: the
    // calling test goes on.
    void Build(const std::function<void()>& build) {
        engine.scenes().Register("Effects", 5, [build](Scene&) { build(); });
        ASSERT_TRUE(engine.Boot("Effects"));
    }
    // Frames until game time reaches `t` (s).
    void RunTo(double t) {
        while (engine.clock().time < t - 1e-9) engine.Frame(kFrame);
    }
    static GameObject& Part(const char* name, Vector3 at, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent);
        o.transform().SetLocalPosition(at);
        return o;
    }
    static float Y(GameObject& o) { return o.transform().localPosition().y; }
    static float X(GameObject& o) { return o.transform().localPosition().x; }
    static float S(GameObject& o) { return o.transform().localScale().x; }
};

class EffectsTest : public ::testing::Test, public Stage {};

TEST_F(EffectsTest, TrackstweenerWithEmptyListsStartsNothing) {
    Build([] { GameObject::Create("Panel").AddComponent<Trackstweener>(); });
    RunTo(0.1);
    EXPECT_EQ(TweenSystem::Current().runningCount(), 0u);
}

TEST_F(EffectsTest, TrackstweenerStaggersEntriesAndAMissingOneStillTakesItsTurn) {
    GameObject *late = nullptr, *left = nullptr, *grow = nullptr, *down = nullptr, *right = nullptr;
    Build([&] {
        GameObject& panel = GameObject::Create("Panel");
        // The panel stays off until its parts and lists are filled in, so switching it on starts
        // the entrance with everything in place.
        panel.SetActive(false);
        late = &Part("Late", {10, 20, 0}, &panel.transform());
        left = &Part("Left", {30, 40, 0}, &panel.transform());
        grow = &Part("Grow", {0, 0, 0}, &panel.transform());
        down = &Part("Down", {0, 50, 0}, &panel.transform());
        right = &Part("Right", {60, 0, 0}, &panel.transform());
        auto& t = panel.AddComponent<Trackstweener>();
        // A null entry moves nothing but uses up a turn, so late, grow and right go second in
        // their lists.
        t.movefrom_obj = {nullptr, *late};
        t.fromLeft_obj = {*left};
        t.scalefrom_obj = {nullptr, *grow};
        t.fromDown_obj = {*down};
        t.fromRight_obj = {nullptr, *right};
        panel.SetActive(true);
    });
    // At once every part waits off its place: from above, left, below, right, or at scale 0.
    EXPECT_FLOAT_EQ(Y(*late), 520);
    // The offset is 500 from the left and from below, but 2000 from the right: 30 - 500, 50 - 500
    // and 60 + 2000.
    EXPECT_FLOAT_EQ(X(*left), -470);
    EXPECT_FLOAT_EQ(S(*grow), 0);
    EXPECT_FLOAT_EQ(Y(*down), -450);
    EXPECT_FLOAT_EQ(X(*right), 2060);

    RunTo(0.09);  // the missing first entry holds the second back by 0.1 s
    EXPECT_FLOAT_EQ(Y(*late), 520);
    RunTo(0.5);
    EXPECT_FLOAT_EQ(Y(*down), 50);  // the first of its list: 0.5 s
    EXPECT_LT(Y(*late), 520);
    EXPECT_GT(Y(*late), 20);
    RunTo(0.6);
    EXPECT_FLOAT_EQ(Y(*late), 20);
    EXPECT_FLOAT_EQ(S(*grow), 1);
    EXPECT_GT(X(*right), 60);  // 0.2 s per step in its list
    EXPECT_LT(X(*left), 30);   // the left list goes on counting after the list from above
    // Left comes after the two entries of the list from above, at 0.1 s each, and right after one
    // step of 0.2 s. Both set off at 0.2 s, travel for 0.5 s and land at 0.7 s.
    RunTo(0.7);
    EXPECT_FLOAT_EQ(X(*left), 30);
    EXPECT_FLOAT_EQ(X(*right), 60);
}

// The effect must keep the resting place from before the first entrance. Taken again at 0.1 s, it
// would be a point on the way down, and the part would end too high.
TEST_F(EffectsTest, TrackstweenerShownAgainMidEntranceStillEndsInPlace) {
    GameObject *panel = nullptr, *part = nullptr;
    Build([&] {
        panel = &GameObject::Create("Panel");
        part = &Part("Part", {0, 100, 0}, &panel->transform());
        panel->AddComponent<Trackstweener>().movefrom_obj = {*part};
    });
    RunTo(0.1);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(Y(*part), 600);
    // The second entrance sets off at 0.1 s and takes 0.5 s, so it is over by now.
    RunTo(0.65);
    EXPECT_FLOAT_EQ(Y(*part), 100);
}

TEST(UIScaleEffect, PopsTogetherOrOneAfterAnother) {
    struct Case {
        bool useDelay, fromBig;
        float restScale;         // held until the object's pop begins
        double secondPopBegins;  // s
    };
    for (const Case& c : {Case{false, false, 0, 0.2}, Case{true, false, 0, 0.3}, Case{false, true, 1, 0.2}}) {
        SCOPED_TRACE(std::string(c.useDelay ? "staggered" : "together") + (c.fromBig ? " from big" : ""));
        Stage stage;
        GameObject *first = nullptr, *second = nullptr;
        stage.Build([&] {
            GameObject& panel = GameObject::Create("Panel");
            panel.SetActive(false);
            first = &Stage::Part("A", {}, &panel.transform());
            second = &Stage::Part("B", {}, &panel.transform());
            auto& pop = panel.AddComponent<UIScaleEffect>();
            pop.AllChilds = true;
            pop.UseDealy = c.useDelay;
            pop.FromBig = c.fromBig;
            panel.SetActive(true);
        });
        auto runTo = [&](double t) { stage.RunTo(t); };
        auto S = [](GameObject& o) { return Stage::S(o); };
        runTo(0.18);
        EXPECT_FLOAT_EQ(S(*first), c.restScale);
        EXPECT_FLOAT_EQ(S(*second), c.restScale);
        // In the staggered case this stops at frame 17, 0.283 s, where the first pop has begun and
        // the second has not. In the other two cases the target is 0.18 s again and no frame runs.
        runTo(c.secondPopBegins - 0.02);
        EXPECT_FLOAT_EQ(S(*second), c.restScale);
        if (c.useDelay) {
            EXPECT_NE(S(*first), c.restScale);
        }
        runTo(c.secondPopBegins + 0.02);
        if (c.fromBig) {
            EXPECT_GT(S(*second), 1.5f);  // it starts the drop at double size
        }
        // A pop has to be over within 0.3 s of its start, at scale 1 whether it grew from 0 or
        // dropped from double size.
        runTo(c.secondPopBegins + 0.3);
        EXPECT_FLOAT_EQ(S(*first), 1);
        EXPECT_FLOAT_EQ(S(*second), 1);
    }
}

TEST_F(EffectsTest, RotateEffectsTurnsUprightInNinetyFiveHundredths) {
    GameObject* badge = nullptr;
    Build([&] {
        GameObject& panel = GameObject::Create("Panel");
        badge = &Part("Badge", {}, &panel.transform());
        badge->transform().SetLocalEulerAngles({0, 0, 30});
        panel.AddComponent<RotateEffects>().RotateFrom_obj = {nullptr, *badge};
    });
    RunTo(0.2);  // the elastic wind-up barely moves it at first
    EXPECT_NEAR(badge->transform().localEulerAngles().z, 30, 3);
    RunTo(0.95);
    // A turn that ends a hair below zero can read as almost 360, so the angle is wrapped before it
    // is compared with 0.
    EXPECT_NEAR(Mathf::WrapAngle(badge->transform().localEulerAngles().z), 0, 1e-3);
}

TEST_F(EffectsTest, WinPartilesSwitchesBurstsOnAThirdOfASecondApart) {
    std::vector<GameObject*> bursts;
    Build([&] {
        GameObject& effect = GameObject::Create("playerEffect");
        auto& w = effect.AddComponent<WinPartiles>();
        for (const char* name : {"B1", "B2", "B3"}) {
            GameObject& b = Part(name, {}, &effect.transform());
            b.SetActive(false);
            bursts.push_back(&b);
            w.AllParticles.emplace_back(&b);
        }
    });
    auto on = [&] {
        return std::vector<bool>{bursts[0]->activeSelf(), bursts[1]->activeSelf(), bursts[2]->activeSelf()};
    };
    RunTo(kFrame);
    EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
    RunTo(0.29);
    EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
    // This stops at frame 20, 0.333 s, and the check before it at frame 18, 0.3 s, so the second
    // burst has to come on in one of the two frames between.
    RunTo(0.32);
    EXPECT_EQ(on(), (std::vector<bool>{true, true, false}));
    RunTo(0.62);
    EXPECT_EQ(on(), (std::vector<bool>{true, true, true}));
}

TEST_F(EffectsTest, UIEffectsTypesOneCharacterPerFrameThenShowsItsButtonsAndFillsItsBars) {
    Text* description = nullptr;
    GameObject* button = nullptr;
    Image* bar = nullptr;
    Build([&] {
        GameObject& panel = GameObject::Create("Panel");
        auto& fx = panel.AddComponent<UIEffects>();
        description = &Part("Description", {}, &panel.transform()).AddComponent<Text>();
        button = &Part("Ok", {}, &panel.transform());
        button->SetActive(false);
        bar = &Part("Bar", {}, &panel.transform()).AddComponent<Image>();
        bar->SetFillAmount(0);
        fx.description = *description;
        fx.ButtonsToShow = {*button};
        fx.fillObjects = {*bar};
    });
    const std::string sentence = UIEffects::kDescription;
    ASSERT_EQ(sentence.size(), 83u);
    engine.Frame(kFrame);  // starts: the first character at once
    EXPECT_EQ(description->text, "T");
    // The bar fills at 2 per second, so one frame brings it to 2/60, about 0.033.
    EXPECT_NEAR(bar->fillAmount(), 2 * kFrame, 1e-5);
    for (std::size_t n = 2; n <= sentence.size(); ++n) {
        engine.Frame(kFrame);
        // After n frames exactly n characters are out, and the button stays hidden through the
        // last of them. ASSERT ends the test at the first wrong frame instead of failing again on
        // the rest.
        ASSERT_EQ(description->text, sentence.substr(0, n));
        ASSERT_FALSE(button->activeSelf()) << n;
    }
    // Frame 84: the button comes one frame after the last character, not with it.
    engine.Frame(kFrame);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);  // full after half a second, and held there
}

TEST_F(EffectsTest, TestingScriptTypesDropsTurnsAndShrinksOnItsTimes) {
    Text* description = nullptr;
    GameObject *bg = nullptr, *desc2 = nullptr;
    Image* bar = nullptr;
    Build([&] {
        GameObject& panel = GameObject::Create("Demo");
        auto& demo = panel.AddComponent<testingScript>();
        description = &Part("description", {}, &panel.transform()).AddComponent<Text>();
        bg = &Part("bg", {0, 10, 0}, &panel.transform());
        desc2 = &Part("Desc2", {}, &panel.transform());
        desc2->SetActive(false);
        bar = &Part("fillingImage", {}, &panel.transform()).AddComponent<Image>();
        bar->SetFillAmount(0);
        demo.description = *description;
        demo.bg = *bg;
        demo.Desc2 = *desc2;
        demo.fillingImage = *bar;
    });
    engine.Frame(kFrame);
    EXPECT_EQ(description->text, "P");
    EXPECT_GT(Y(*bg), 700);
    EXPECT_FALSE(desc2->activeSelf());
    RunTo(0.11);
    EXPECT_FLOAT_EQ(Y(*bg), 10);
    EXPECT_TRUE(desc2->activeSelf());
    EXPECT_GT(desc2->transform().localEulerAngles().z, 30);
    EXPECT_FLOAT_EQ(S(*desc2), 2);
    // By frame 14, 0.233 s, the turn is finished while the scale is still above 1.5, so the
    // shrinking ends later than the turn.
    RunTo(0.22);
    EXPECT_NEAR(Mathf::WrapAngle(desc2->transform().localEulerAngles().z), 0, 1e-3);
    EXPECT_GT(S(*desc2), 1.5f);
    RunTo(0.32);
    EXPECT_FLOAT_EQ(S(*desc2), 1);
    EXPECT_EQ(description->text, testingScript::kDescription);
    // The bar fills at 0.8 per second. The run really stops at frame 20, 0.333 s, which gives
    // 0.267 against the 0.256 written here; the tolerance covers that difference.
    EXPECT_NEAR(bar->fillAmount(), 0.8f * 0.32f, 0.02f);
}

}  // namespace

namespace {

// A model stood on an interface element shows where the element is, and goes where it goes: at
// other screen sizes and as a tween moves it across the page.
TEST(ModelOnPage, TheModelShowsAtTheElementsCentreWhereverTheElementIs) {
    // The first size has the canvas's reference shape, 16:9, and the second is 4:3, so a placement
    // that ignores the canvas scale or the aspect fails on the second.
    for (auto size : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        const int width = size.first, height = size.second;
        Screen::SetSize(width, height);
        Engine engine;
        GameObject& eye = GameObject::Create("Eye");
        auto& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = 30;
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<Canvas>().referenceResolution = {1280, 720};
        GameObject& element =
            CreateUiNode(canvasObject.transform(), "Spot", {0.5f, 0.5f}, {-370, 60}, {100, 10});
        // The model has no parent, so it does not move along with the element by itself; the stand
        // has to carry it.
        GameObject& model = GameObject::Create("Bike");
        auto& stand = element.AddComponent<ModelOnPage>();
        stand.element = element;
        stand.model = model;
        stand.distance = 9;
        auto* canvas = canvasObject.GetComponent<Canvas>();
        auto* rect = element.GetComponent<RectTransform>();
        auto expectUnder = [&] {
            const Vector2 pixel = canvas->CanvasToScreen(rect->canvasRect().center());
            const float aspect = static_cast<float>(width) / static_cast<float>(height);
            const Vector3 seen = camera.WorldToViewportPoint(model.transform().position(), aspect);
            EXPECT_NEAR(seen.x * static_cast<float>(width), pixel.x, 0.5f) << width;
            // The viewport's y grows upwards from the bottom and the canvas pixel's y downwards
            // from the top, hence 1 - y.
            EXPECT_NEAR((1 - seen.y) * static_cast<float>(height), pixel.y, 0.5f) << width;
            EXPECT_NEAR(seen.z, 9, 1e-3f);
        };
        engine.Frame(kFrame);
        expectUnder();
        Tween::MoveLocalX(element, 300, 0.5f);
        // 15 frames are 0.25 s, half of the tween, so the model is checked while the element is
        // still moving and not only at rest.
        for (int i = 0; i < 15; ++i) engine.Frame(kFrame);
        expectUnder();
    }
    // The screen size is static and outlives the engine, so it is put back for the tests that run
    // after this one in the same process.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
