#include "scenes/result_scene.h"

#include <cmath>
#include <string>

#include "frontend/effects/rotate_effects.h"
#include "frontend/effects/tracks_tweener.h"
#include "frontend/effects/ui_scale_effect.h"
#include "frontend/effects/win_particles.h"
#include "frontend/results/results.h"
#include "frontend/results/reward_money.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_binding.h"
#include "race/content/bike_content.h"
#include "race_flow/content/track_content.h"
#include "scenes/engagement/result_engagement.h"
#include "scenes/interface_sound.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/profile_notice_panel.h"

namespace redline {

using namespace MenuWidgets;

namespace {

constexpr Vector2 kPanelAt{250, 10};
constexpr Vector2 kPanelSize{640, 560};

// One figure of the win panel: a caption on the left, the number on the right.
Text& FigureRow(Transform& panel, const char* name, const char* caption, float y, Color color = kText) {
    Image& row = Panel(panel, std::string(name) + "Row", {0, y}, {560, 56}, kButton);
    row.raycastTarget = false;
    Label(row.transform(), "Caption", caption, {-120, 0}, {300, 56}, 26, kDimText, TextAnchor::MiddleLeft);
    return Label(row.transform(), name, "0", {140, 0}, {240, 56}, 32, color, TextAnchor::MiddleRight, true);
}

// The ways on, in a row at the bottom of a panel; every button pops in after the panel shows.
void WayButtons(Transform& panel, Results& results, bool withNext) {
    GameObject& row = Node(panel, "Buttons", {0, -215}, {600, 80});
    Transform& r = row.transform();
    float x = withNext ? -225 : -150;
    TextButton(r, "Retry()", "RETRY", {x, 0}, {140, 70}, kButton, 26)
        .onClick.AddListener(results, &Results::Retry);
    x += 150;
    Button& home = TextButton(r, "Home()", "HOME", {x, 0}, {140, 70}, kButton, 26);
    home.onClick.AddListener(results, &Results::Home);
    home.gameObject().AddComponent<KeyBinding>(Key::Escape);
    x += 150;
    if (withNext) {
        Button& next = TextButton(r, "Next()", "NEXT", {x, 0}, {140, 70}, kAccent, 28);
        next.onClick.AddListener(results, &Results::Next);
        next.gameObject().AddComponent<KeyBinding>(Key::Return);
        x += 150;
    }
    TextButton(r, "MoreGames()", "MORE", {x, 0}, {140, 70}, kButton, 24)
        .onClick.AddListener(results, &Results::MoreGames);
    auto& pop = row.AddComponent<UIScaleEffect>();
    pop.AllChilds = true;
    pop.UseDealy = true;
}

GameObject& WinPanel(Transform& canvas, Results& results) {
    Image& panel = Panel(canvas, "LCPanel", kPanelAt, kPanelSize, kPanel);
    Transform& p = panel.transform();
    Text& title =
        Label(p, "Title", "LEVEL COMPLETE", {0, 225}, {600, 80}, 50, kGold, TextAnchor::MiddleCenter, true);
    results.RewardText = FigureRow(p, "RewardText", "LEVEL REWARD", 120);
    results.PerfetShift = FigureRow(p, "PerfetShift", "PERFECT SHIFTS", 55);
    results.PerfectStart = FigureRow(p, "PerfectStart", "PERFECT START", -10);
    results.TotalText = FigureRow(p, "TotalText", "TOTAL COINS", -100, kGold);
    WayButtons(p, results, true);

    auto& entrance = panel.gameObject().AddComponent<Trackstweener>();
    entrance.movefrom_obj = {title.gameObject()};
    for (const char* row : {"RewardTextRow", "PerfetShiftRow", "PerfectStartRow", "TotalTextRow"})
        entrance.fromLeft_obj.emplace_back(&p.Find(row)->gameObject());
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

GameObject& LosePanel(Transform& canvas, Results& results) {
    Image& panel = Panel(canvas, "LFPanel", kPanelAt, kPanelSize, kPanel);
    Transform& p = panel.transform();
    Text& title =
        Label(p, "Title", "LEVEL FAILED", {0, 180}, {600, 90}, 56, kAccent, TextAnchor::MiddleCenter, true);
    title.transform().SetLocalEulerAngles({0, 0, 12});
    Label(p, "Message", "The other bike crossed the line first.", {0, 60}, {600, 50}, 28, kText);
    Label(p, "Hint", "Shift as the needle reaches the glow.", {0, 5}, {600, 44}, 24, kDimText);
    WayButtons(p, results, false);

    panel.gameObject().AddComponent<RotateEffects>().RotateFrom_obj = {title.gameObject()};
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

GameObject& BikePictures(Transform& canvas) {
    Image& frame = Panel(canvas, "PlayerCarsParent", {-370, 40}, {420, 250}, kPanel);
    frame.raycastTarget = false;
    for (int bike = 1; bike <= BikeContent::PlayerCount(); ++bike) {
        Image& picture =
            Panel(frame.transform(), "Bike (" + std::to_string(bike) + ")", {0, 0}, {400, 230}, kButton);
        picture.sprite = "bike_" + std::to_string(bike);
        picture.raycastTarget = false;
        Label(picture.transform(), "Label", "BIKE " + std::to_string(bike), {0, 0}, {400, 230}, 44, kText,
              TextAnchor::MiddleCenter, true);
        // The page shows the one raced when it starts.
        picture.gameObject().SetActive(false);
    }
    return frame.gameObject();
}

// Bursts of confetti switched on one after another once a win shows the effect; each pops in.
GameObject& Celebration(Transform& canvas) {
    GameObject& effect = Cover(canvas, "playerEffect");
    auto& bursts = effect.AddComponent<WinPartiles>();
    constexpr Vector2 kBursts[] = {{-520, 250}, {-180, 300}, {560, 280}, {-560, -120}, {580, -260}};
    constexpr Color kColors[] = {kGold, kAccent, Color{0.3f, 0.7f, 1, 1}};
    int n = 0;
    for (Vector2 at : kBursts) {
        GameObject& burst = Node(effect.transform(), "Burst (" + std::to_string(n + 1) + ")", at, {120, 120});
        for (int piece = 0; piece < 6; ++piece) {
            float angle = static_cast<float>(piece) * 60.0f * Mathf::Deg2Rad;
            Image& bit = Panel(burst.transform(), "Piece", {48 * std::cos(angle), 48 * std::sin(angle)},
                               {18, 18}, kColors[(n + piece) % 3]);
            bit.raycastTarget = false;
        }
        auto& pop = burst.AddComponent<UIScaleEffect>();
        pop.AllChilds = true;
        pop.FromBig = true;
        burst.SetActive(false);
        bursts.AllParticles.emplace_back(&burst);
        ++n;
    }
    effect.SetActive(false);
    return effect;
}

}  // namespace

int ResultSceneBuildIndex() {
    return TrackContent::Shared().ResultBuildIndex();
}

void BuildResultScene(Scene&, RaceSession& session) {
    GameObject& canvas = MenuWidgets::Canvas("ResultCanvas");
    Transform& c = canvas.transform();
    Backdrop(c, "Background", kBackdrop);

    auto& results = canvas.AddComponent<Results>();
    results.session = &session;
    results.RewardMoney = RewardMoney::Load();

    Label(c, "RiderCaption", "RIDER", {-370, 300}, {420, 36}, 22, kDimText);
    results.PlayerName =
        Label(c, "PlayerName", "", {-370, 255}, {420, 56}, 40, kText, TextAnchor::MiddleCenter, true);
    results.PlayerCarsParent = BikePictures(c);

    Image& car = Panel(c, "CarSprite", {-760, -290}, {180, 60}, kAccent);
    car.raycastTarget = false;
    Label(car.transform(), "Label", ">>>", {0, 0}, {180, 60}, 30, kText, TextAnchor::MiddleCenter, true);
    results.CarSprite = car.gameObject();

    results.LCPanel = WinPanel(c, results);
    results.LFPanel = LosePanel(c, results);

    results.playerEffect = Celebration(c);
    GameObject& opponent = Cover(c, "OppEffect");
    opponent.SetActive(false);
    results.OppEffect = opponent;
    BuildResultEngagement(c);
    BuildProfileNotice(canvas);
    BuildInterfaceSound();
}

}  // namespace redline
