#include "scenes/result_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/effects/model_on_page.h"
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
#include "race_flow/timeslip_board.h"
#include "scenes/bike_showcase.h"
#include "scenes/engagement/result_engagement.h"
#include "scenes/interface_sound.h"
#include "scenes/menu/garage_content.h"
#include "scenes/menu/menu_widgets.h"
#include "scenes/profile_notice_panel.h"
#include "scenes/timeslip_view.h"

namespace redline {

using namespace MenuWidgets;

namespace {

// Centred at x 250 and 640 wide, the panel spans x -70 to 570. The timeslip on the left ends at
// -350 + 540 / 2 = -80, so moving or widening either one closes a gap of 10 units.
constexpr Vector2 kPanelAt{250, 10};
constexpr Vector2 kBikeStageAt{-370, 62};  // where the raced bike stands
constexpr float kResultFieldOfView = 30;   // degrees
constexpr Vector2 kPanelSize{640, 560};

// One figure of the win panel: a caption on the left, the number on the right.
Text& FigureRow(Transform& panel, const char* name, const char* caption, float y, Color color = kText) {
    // The row object is named after the number it holds plus "Row", and WinPanel looks the rows up
    // by that name. The row and the number need different names, since the number's Text is what
    // goes into the Results field.
    Image& row = Panel(panel, std::string(name) + "Row", {0, y}, {560, 56}, kButton);
    row.raycastTarget = false;
    Label(row.transform(), "Caption", caption, {-120, 0}, {300, 56}, 26, kDimText, TextAnchor::MiddleLeft);
    return Label(row.transform(), name, "0", {140, 0}, {240, 56}, 32, color, TextAnchor::MiddleRight, true);
}

// The ways on, in a row at the bottom of a panel; every button pops in after the panel shows.
void WayButtons(Transform& panel, Results& results, bool withNext) {
    GameObject& row = Node(panel, "Buttons", {0, -215}, {600, 80});
    Transform& r = row.transform();
    constexpr float kStep = 120;
    constexpr Vector2 kSize{112, 70};
    // x is the centre of the first button, chosen so that the row is centred: five buttons stand
    // at -240, -120, 0, 120 and 240, four at -180, -60, 60 and 180. Adding a button means changing
    // this start as well. A step of 120 leaves 8 units between buttons 112 wide.
    float x = withNext ? -2 * kStep : -1.5f * kStep;
    // Each call places a button at x and then moves x one step right, so the order of the calls
    // below is the order on the page.
    auto way = [&](const char* name, const char* label, Color color, int fontSize) -> Button& {
        Button& button = TextButton(r, name, label, {x, 0}, kSize, color, fontSize);
        x += kStep;
        return button;
    };
    way("Retry()", "RETRY", kButton, 24).onClick.AddListener(results, &Results::Retry);
    Button& home = way("Home()", "HOME", kButton, 24);
    home.onClick.AddListener(results, &Results::Home);
    // Escape goes home from either panel, while Return is bound just where the Next button exists,
    // on the win panel.
    home.gameObject().AddComponent<KeyBinding>(Key::Escape);
    way("Replay()", "REPLAY", kButton, 22).onClick.AddListener(results, &Results::Replay);
    if (withNext) {
        Button& next = way("Next()", "NEXT", kAccent, 26);
        next.onClick.AddListener(results, &Results::Next);
        next.gameObject().AddComponent<KeyBinding>(Key::Return);
    }
    way("MoreGames()", "MORE", kButton, 22).onClick.AddListener(results, &Results::MoreGames);
    // The effect sits on the row, which has nothing but the buttons as children, so AllChilds
    // cannot take in the panel's title or figures.
    auto& pop = row.AddComponent<UIScaleEffect>();
    pop.AllChilds = true;
    pop.UseDealy = true;
}

// Stores the four number texts in Results, each reading "0" until it is filled, and hands back the
// finished panel inactive.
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

    // The title and the rows go into separate lists of the entrance effect. The rows are found by
    // the names FigureRow made, such as "RewardTextRow" for "RewardText", so renaming a figure
    // above means renaming it in this list too.
    auto& entrance = panel.gameObject().AddComponent<Trackstweener>();
    entrance.movefrom_obj = {title.gameObject()};
    for (const char* row : {"RewardTextRow", "PerfetShiftRow", "PerfectStartRow", "TotalTextRow"})
        entrance.fromLeft_obj.emplace_back(&p.Find(row)->gameObject());
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// Has the place and size of the win panel, so the two take each other's spot on the page. It
// stores no figures in Results and has four buttons instead of five.
GameObject& LosePanel(Transform& canvas, Results& results) {
    Image& panel = Panel(canvas, "LFPanel", kPanelAt, kPanelSize, kPanel);
    Transform& p = panel.transform();
    Text& title =
        Label(p, "Title", "LEVEL FAILED", {0, 180}, {600, 90}, 56, kAccent, TextAnchor::MiddleCenter, true);
    title.transform().SetLocalEulerAngles({0, 0, 12});
    Label(p, "Message", "The other bike crossed the line first.", {0, 60}, {600, 50}, 28, kText);
    Label(p, "Hint", "Shift as the SHIFT lamp over the dial lights.", {0, 5}, {600, 44}, 24, kDimText);
    WayButtons(p, results, false);

    panel.gameObject().AddComponent<RotateEffects>().RotateFrom_obj = {title.gameObject()};
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// The page's camera looks straight ahead from the origin: what stands on the page stands in front
// of it, each model placed under its element by a ModelOnPage.
constexpr float kBikeStageDistance = 9;  // m: the raced bike, large on the left
// Seen through the same camera, a model at 24 m appears at 9 / 24, or 0.375, of the size it has at
// 9 m.
constexpr float kRideByDistance = 24;    // m: the bike that rides along the bottom

// The element gives the position on the canvas and the model stays a separate object, so moving
// the element is the way to move the model across the page.
void StandOnPage(GameObject& element, GameObject& model, float distance) {
    auto& stand = element.AddComponent<ModelOnPage>();
    stand.element = element;
    stand.model = model;
    stand.distance = distance;
}

// One model per garage bike; the page shows the one raced, turned three quarters to the camera.
GameObject& BikeModels(Transform& canvas, bool meshes) {
    GameObject& stage = Node(canvas, "BikeStage", kBikeStageAt, {420, 10});
    GameObject& parent = GameObject::Create("PlayerCarsParent");
    const std::vector<BikeLook>& looks = LoadGarageContent().looks;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        GameObject& bike = BikeShowcase::Model(&parent.transform(), "Bike (" + std::to_string(i + 1) + ")",
                                               looks[i], false, meshes);
        bike.transform().SetLocalEulerAngles({0, 125, 0});
        // The page shows the one raced when it starts.
        bike.SetActive(false);
    }
    StandOnPage(stage, parent, kBikeStageDistance);
    return parent;
}

// The raced bike and its rider ride across the bottom of the page.
GameObject& RideBy(Transform& canvas, int bike, bool meshes) {
    GameObject& sprite = Node(canvas, "CarSprite", {-760, -322}, {180, 60});
    const std::vector<BikeLook>& looks = LoadGarageContent().looks;
    const BikeLook look =
        looks.empty() ? BikeLook{} : looks[std::clamp<std::size_t>(bike, 1, looks.size()) - 1];
    GameObject& model = BikeShowcase::Model(nullptr, "RideByBike", look, true, meshes);
    model.transform().SetEulerAngles({0, 90, 0});
    StandOnPage(sprite, model, kRideByDistance);
    return sprite;
}

// Bursts of confetti switched on one after another once a win shows the effect; each pops in.
GameObject& Celebration(Transform& canvas) {
    GameObject& effect = Cover(canvas, "playerEffect");
    auto& bursts = effect.AddComponent<WinPartiles>();
    constexpr Vector2 kBursts[] = {{-520, 250}, {-180, 300}, {560, 280}, {-110, -305}, {580, -260}};
    constexpr Color kColors[] = {kGold, kAccent, Color{0.3f, 0.7f, 1, 1}};
    // Numbers the bursts for their names and also shifts the colours, so that neighbouring bursts
    // in the list start on different ones.
    int n = 0;
    for (Vector2 at : kBursts) {
        GameObject& burst = Node(effect.transform(), "Burst (" + std::to_string(n + 1) + ")", at, {120, 120});
        // Six pieces stand 60 degrees apart on a circle of radius 48: piece 0 at (48, 0), piece 1
        // at about (24, 41.6). With three colours in turn, no two adjacent pieces match, not even
        // the last and the first.
        for (int piece = 0; piece < 6; ++piece) {
            float angle = static_cast<float>(piece) * 60.0f * Mathf::Deg2Rad;
            Image& bit = Panel(burst.transform(), "Piece", {48 * std::cos(angle), 48 * std::sin(angle)},
                               {18, 18}, kColors[(n + piece) % 3]);
            // Confetti overlaps the panel, so it must not catch taps meant for the buttons.
            bit.raycastTarget = false;
        }
        auto& pop = burst.AddComponent<UIScaleEffect>();
        pop.AllChilds = true;
        pop.FromBig = true;
        // Each burst is inactive on its own as well as through the parent, so activating the
        // parent alone shows nothing; the bursts are then switched on through AllParticles, which
        // holds them in the order of kBursts.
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
    // No backdrop: the page's camera clears to the page's colour, and the bikes stand on the page.
    BikeShowcase::Light();
    BikeShowcase::Viewer("ResultCam", {0, 0, 0}, {0, 0, 1}, kResultFieldOfView, kBackdrop);

    auto& results = canvas.AddComponent<Results>();
    results.session = &session;
    results.RewardMoney = RewardMoney::Load();

    Label(c, "RiderCaption", "RIDER", {-370, 318}, {420, 30}, 20, kDimText);
    results.PlayerName =
        Label(c, "PlayerName", "", {-370, 284}, {420, 46}, 36, kText, TextAnchor::MiddleCenter, true);
    // A race nobody watched leads to a page nobody watches: its bikes need no meshes.
    results.PlayerCarsParent = BikeModels(c, session.trackScenery);
    results.Timeslip = &BuildTimeslipBoard(
        c, {.position = {-350, -118}, .width = 540, .fontSize = 18, .rowHeight = 23, .ghostColumn = true});
    results.CarSprite = RideBy(c, session.lastRace.SelBike, session.trackScenery);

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
