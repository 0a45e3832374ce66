/*
 * Builds the race screen as one canvas and wires it to the GameManager in both directions: buttons
 * call its operations through listeners, and the widgets it has to show, fill or hide are stored
 * in its fields. BuildRaceUi runs the part builders in drawing order, so later pages lie over
 * earlier ones. Parts that need others follow them: the shift light takes the manager's audio
 * source, the replay viewer takes the HUD groups, and the two input gates at the end take the
 * panels that the builders stored.
 */
#include "scenes/race/race_ui.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/set_shown.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/key_binding.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_node.h"
#include "race/drivetrain_rules.h"
#include "race_flow/dashboard_cover.h"
#include "race_flow/game_manager.h"
#include "race_flow/hud_input_gate.h"
#include "race_flow/race_rules.h"
#include "race_flow/replay_viewer.h"
#include "race_flow/shift_light.h"
#include "race_flow/timeslip_board.h"
#include "race_flow/timeslip_recorder.h"
#include "scenes/profile_notice_panel.h"
#include "scenes/timeslip_view.h"

namespace redline {
namespace {

// ---- look ----
constexpr Color kShade{0, 0, 0, 0.65f};
constexpr Color kBox{0.11f, 0.12f, 0.16f, 0.97f};
constexpr Color kDial{0.06f, 0.06f, 0.08f, 0.92f};
constexpr Color kDialFill{0.95f, 0.55f, 0.10f, 0.85f};
constexpr Color kGlow{1.0f, 0.85f, 0.15f, 1};
constexpr Color kNeedle{0.95f, 0.12f, 0.10f, 1};
constexpr Color kMarker{0.20f, 0.90f, 0.35f, 1};
constexpr Color kNitro{0.15f, 0.65f, 1.0f, 1};
constexpr Color kNitroTank{0.05f, 0.12f, 0.25f, 0.95f};
constexpr Color kFlame{1.0f, 0.55f, 0.12f, 0.95f};
constexpr Color kOverRev{0.90f, 0.12f, 0.10f, 1};
constexpr Color kGoodBand{1.0f, 0.80f, 0.15f, 1};
constexpr Color kSocket{0.55f, 0.58f, 0.65f, 0.8f};
constexpr Color kLampEarly{1.0f, 0.80f, 0.15f, 1};
constexpr Color kLampLate{1.0f, 0.35f, 0.12f, 1};
constexpr Color kLampGo{0.15f, 0.85f, 0.30f, 1};
constexpr Color kDimLabel{0.72f, 0.75f, 0.82f, 1};
constexpr Color kPlayer{0.20f, 0.80f, 0.35f, 1};
constexpr Color kOpponent{0.90f, 0.20f, 0.15f, 1};
constexpr Color kTrack{0.15f, 0.15f, 0.18f, 0.85f};
constexpr Color kButton{0.20f, 0.23f, 0.30f, 0.95f};
constexpr Color kAccent{0.86f, 0.14f, 0.10f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.20f, 1};
constexpr Color kText = Color::white();

// ---- anchors (fractions of the canvas) ----
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};
constexpr Vector2 kLeftMiddle{0, 0.5f};

constexpr float kBarWidth = 560;  // design units: both progress bars
constexpr float kDialSize = 300;  // design units
constexpr float kNeedleLength = 128;

// ---- widgets ----

// A picture; its sprite name picks the shape the renderer draws without art ("dial", "needle",
// "panel"...; empty is a plain rectangle). Only pictures that must take or block taps are raycast
// targets.
Image& Picture(GameObject& o, Color color, bool takesHits, std::string sprite = {}) {
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesHits;
    image.sprite = std::move(sprite);
    return image;
}

// Starts empty, so a caller that wants a fixed band must set the amount afterwards, as RimBand
// does. How `origin` is read goes with `method`: Left with Horizontal, Bottom with Vertical,
// RadialBottom with Radial180.
Image& Fill(GameObject& o, Color color, FillMethod method, int origin, std::string sprite = {}) {
    Image& image = Picture(o, color, false, std::move(sprite));
    image.type = ImageType::Filled;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.SetFillAmount(0);
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
            Vector2 size, int fontSize, Color color = kText, bool bold = true) {
    auto& label = CreateUiNode(parent, std::move(name), anchor, position, size).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.bold = bold;
    // The text lies over the picture that takes the tap; as a raycast target it would catch the
    // tap itself.
    label.raycastTarget = false;
    return label;
}

// One binding component per key, so a button can answer to several. Callers pass the object that
// carries the Button: for a drive button that is the hit area, not the face.
void BindKeys(GameObject& o, std::initializer_list<Key> keys) {
    for (Key key : keys) o.AddComponent<KeyBinding>(key);
}

// A coloured button named after the operation it calls.
Button& ActionButton(Transform& parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
                     Vector2 size, Color color = kButton, int fontSize = 28) {
    GameObject& o = CreateUiNode(parent, std::move(name), anchor, position, size);
    Picture(o, color, true, "button");
    Label(o.transform(), "Label", std::move(text), kCentre, {0, 0}, size, fontSize);
    return o.AddComponent<Button>();
}

// A drive button: the face the controller shows and hides, named after its field, and the hit
// area on top of it, named after the operation.
struct DriveButton {
    Image* face;
    Button* button;
};
DriveButton MakeDriveButton(Transform& parent, std::string field, std::string operation, std::string text,
                            Vector2 position, Vector2 size, Color color) {
    GameObject& faceObject = CreateUiNode(parent, std::move(field), kBottomLeft, position, size);
    Image& face = Picture(faceObject, color, true, "circle");
    Label(faceObject.transform(), "Label", std::move(text), kCentre, {0, 0}, size, 34);
    // The hit area is a child of the face, so hiding the face takes the button and its keys away
    // too. Its clear picture draws nothing but is still the raycast target that receives the
    // press.
    GameObject& hit = CreateUiCover(faceObject.transform(), std::move(operation));
    Picture(hit, Color::clear(), true);
    return {&face, &hit.AddComponent<Button>()};
}

// Where the pre-race pop-ups' boxes sit: above the bike, which stands in the middle of the view.
constexpr Vector2 kAboveTheBike{0, 205};

// A hidden full-screen page that takes every tap over the race, with a box (centred unless placed).
struct Page {
    GameObject* root;
    Transform* box;
};
Page MakePage(Transform& parent, std::string name, Vector2 boxSize, std::string title, std::string body = {},
              Vector2 boxAt = {0, 0}) {
    GameObject& root = CreateUiCover(parent, std::move(name));
    Picture(root, kShade, true);
    GameObject& box = CreateUiNode(root.transform(), "Box", kCentre, boxAt, boxSize);
    Picture(box, kBox, true, "panel");
    // Title and body hang from the top edge: a 290 high box has its top at 145, the title at y 95
    // and the body at y 15. Callers fit their buttons below that, so a change of box height means
    // placing the buttons again.
    float top = boxSize.y / 2;
    Label(box.transform(), "Title", std::move(title), kCentre, {0, top - 50}, {boxSize.x - 40, 60}, 40,
          kGold);
    if (!body.empty())
        Label(box.transform(), "Body", std::move(body), kCentre, {0, top - 130}, {boxSize.x - 60, 90}, 24,
              kText, false);
    root.SetActive(false);
    return {&root, &box.transform()};
}

// ---- parts of the canvas ----

void BuildProgressBars(Transform& hud, GameManager& m) {
    // Builds one track with its fill and point and stores the last two through the field
    // references. The track's name is made from a copy of barName before the next node moves the
    // string out.
    auto bar = [&](std::string barName, std::string pointName, std::string tag, float y, Color color,
                   Ref<Image>& barField, Ref<Image>& pointField) {
        GameObject& track = CreateUiNode(hud, barName + "Track", kTop, {0, y}, {kBarWidth, 14});
        Picture(track, kTrack, false, "bar");
        GameObject& barObject =
            CreateUiNode(track.transform(), std::move(barName), kCentre, {0, 0}, {kBarWidth, 14});
        barField = &Fill(barObject, color, FillMethod::Horizontal, FillOrigin::Left, "bar");
        // The point is a child of the bar anchored at its left end, so its x runs from 0 there to
        // kBarWidth, 560, at the right end.
        GameObject& point =
            CreateUiNode(barObject.transform(), std::move(pointName), kLeftMiddle, {0, 0}, {22, 22});
        pointField = &Picture(point, color, false, "dot");
        Label(track.transform(), "Tag", std::move(tag), kLeftMiddle, {-50, 0}, {80, 24}, 18, color);
    };
    bar("AIStatusBar", "AIPoint", "OPP", -40, kOpponent, m.AIStatusBar, m.AIPoint);
    bar("PlayerStatusBar", "PlayerPoint", "YOU", -70, kPlayer, m.PlayerStatusBar, m.PlayerPoint);
}

// ---- the dial: 0 rpm on the left, 5000 rpm on the right, over the top ----

// Degrees the dial turns (clockwise) for an engine speed.
float DialAngle(float rpm) {
    // Zero rpm is no turn and kDialRPM half a turn: on a 5000 rpm dial 2500 gives -90, straight
    // up. Nothing is clamped here, so a speed above the dial's range turns past the right end.
    return -180 * rpm / GameManager::kDialRPM;
}

// A band along the dial's rim from `fromRPM` to `toRPM`: a half ring about the dial's centre, turned
// to its start and filled over its span.
Image& RimBand(Transform& dial, std::string name, float radius, float fromRPM, float toRPM, Color color,
               const char* sprite = "arc_thin") {
    // The pivot is the middle of the node's bottom edge, placed on the dial's centre, so turning
    // the node swings the half ring around the dial. On a 5000 rpm dial a band from 2000 to 3000
    // is turned by -72 degrees and filled to 0.2, which is 36 of the 180 degrees. toRPM must not
    // be below fromRPM, or the fill amount would be negative.
    GameObject& band = CreateUiNode(dial, std::move(name), kCentre, {0, 0}, {2 * radius, radius}, {0.5f, 0});
    band.transform().SetLocalEulerAngles({0, 0, DialAngle(fromRPM)});
    Image& image = Fill(band, color, FillMethod::Radial180, FillOrigin::RadialBottom, sprite);
    image.SetFillAmount((toRPM - fromRPM) / GameManager::kDialRPM);
    return image;
}

// The launch target (perfect band, good edges) and the over-rev zone beyond it, shown until the
// launch; the marker points at the target's middle meanwhile.
void BuildLaunchWindow(Transform& dial, GameManager& m) {
    using namespace drivetrain;
    GameObject& window = CreateUiCover(dial, "LaunchWindow");
    Transform& w = window.transform();
    constexpr float kRadius = kDialSize / 2 - 4;
    // The edges come from the drivetrain's own start tolerances, so the picture moves with the
    // tuning. The four bands meet without overlapping as long as the good tolerance is wider than
    // the perfect one and kGoodTo stays below kDialRPM.
    constexpr float kPerfectFrom = kStartReferenceRPM - kStartPerfectRPM;
    constexpr float kPerfectTo = kStartReferenceRPM + kStartPerfectRPM;
    constexpr float kGoodFrom = kStartReferenceRPM - kStartGoodRPM;
    constexpr float kGoodTo = kStartReferenceRPM + kStartGoodRPM;
    RimBand(w, "OverRevZone", kRadius, kGoodTo, GameManager::kDialRPM, kOverRev, "arc");
    RimBand(w, "GoodBandLow", kRadius, kGoodFrom, kPerfectFrom, kGoodBand, "arc");
    RimBand(w, "GoodBandHigh", kRadius, kPerfectTo, kGoodTo, kGoodBand, "arc");
    RimBand(w, "PerfectBand", kRadius, kPerfectFrom, kPerfectTo, kMarker, "arc");
    m.LaunchWindow = &window;
}

// Thousands of rpm around the rim.
void BuildDialScale(Transform& dial) {
    constexpr float kRadius = kDialSize / 2 - 50;
    for (int k = 0; k <= 5; ++k) {
        // The cosine is negated below to put zero on the left. At radius 100, k = 0 lands at
        // (-100, 0) and k = 2 at about (-31, 95). The 5 is the dial's range in thousands and has
        // to change with kDialRPM.
        const float a = Mathf::PI * static_cast<float>(k) / 5;
        Label(dial, "Scale" + std::to_string(k), std::to_string(k), kCentre,
              {-kRadius * std::cos(a), kRadius * std::sin(a)}, {30, 22}, 16, kDimLabel, false);
    }
}

// Children are drawn in the order they are made: the face first, then the rev arc, launch bands
// and scale, and the needle after the marker. Pieces that change during the race go into the
// manager's fields.
void BuildDial(Transform& hud, GameManager& m) {
    GameObject& dial = CreateUiNode(hud, "RPMDial", kBottomRight, {-190, 190}, {kDialSize, kDialSize});
    Picture(dial, kDial, false, "dial");
    Transform& d = dial.transform();
    // The rev fill runs along an arc inside the rim, over a dim track of the same shape.
    constexpr float kFillRadius = kDialSize / 2 - 18;
    RimBand(d, "RPMTrack", kFillRadius, 0, GameManager::kDialRPM, kTrack, "arc");
    m.RPMFillBar = &RimBand(d, "RPMFillBar", kFillRadius, 0, GameManager::kDialRPM, kDialFill, "arc");
    // RimBand filled the arc over its whole range; the rev fill has to start empty.
    m.RPMFillBar->SetFillAmount(0);
    BuildLaunchWindow(d, m);
    BuildDialScale(d);
    // The glow's half disc stays inside the round face.
    Vector2 halfDisc{kDialSize * 0.7f, kDialSize * 0.35f};
    // The disc is 210 wide and 105 high with its base on the dial's centre, so even its corners,
    // about 148.5 away, stay within the face's radius of 150.
    GameObject& glow = CreateUiNode(d, "MetreGlow", kCentre, {0, 0}, halfDisc, {0.5f, 0});
    m.MetreGlow = &Picture(glow, kGlow, false, "glow");
    glow.SetActive(false);
    // The pivot is the right end, fixed at the dial's centre, so without rotation the bar points
    // left, at 0 rpm, and DialAngle's degrees fit it as they are. At 144 the marker is longer than
    // the 128 needle drawn over it, so its tip still shows when they line up.
    GameObject& marker = CreateUiNode(d, "ShiftRegion", kCentre, {0, 0}, {kNeedleLength + 16, 8}, {1, 0.5f});
    m.ShiftRegion = &Picture(marker, kMarker, false, "needle");
    GameObject& needle = CreateUiNode(d, "RPMNeedle", kCentre, {0, 0}, {kNeedleLength, 6}, {1, 0.5f});
    m.RPMNeedle = &Picture(needle, kNeedle, false, "needle");
    Label(d, "RpmUnit", "x1000 rpm", kCentre, {0, 34}, {160, 22}, 15, kDimLabel, false);
    m.SpeedText = &Label(d, "SpeedText", "0", kCentre, {0, -35}, {200, 60}, 52);
    Label(d, "SpeedUnit", "km/h", kCentre, {0, -75}, {120, 24}, 18, kText, false);
    m.GearText = &Label(d, "GearText", "N", kCentre, {0, -115}, {120, 44}, 38, kGold);
}

// A row of round lamps over the dial, then the wide "now" lamp. Each lamp sits on an unlit socket
// of its own shape, so the row reads without its colours.
void BuildShiftLight(Transform& hud, GameManager& m) {
    GameObject& row = CreateUiNode(hud, "ShiftLight", kBottomRight, {-190, 372}, {kDialSize, 48});
    auto& light = row.AddComponent<ShiftLight>();
    Transform& r = row.transform();
    constexpr int kLamps = 5;
    constexpr float kPitch = 38, kLamp = 30;
    constexpr Vector2 kGoSize{96, 40};
    // Lamp centres run -131, -93, -55, -17 and 21, so the last lamp ends at 36. The wide lamp is
    // centred at 100 with its left edge at 52, which leaves 16 units between them; a larger pitch
    // eats into that gap.
    const float firstX = -kDialSize / 2 + kLamp / 2 + 4;
    for (int k = 0; k < kLamps; ++k) {
        const float x = firstX + kPitch * static_cast<float>(k);
        // Names count from 1 and the list from 0: ShiftLamp1 is ShiftLamps[0].
        const std::string number = std::to_string(k + 1);
        GameObject& socket = CreateUiNode(r, "ShiftLampSocket" + number, kCentre, {x, 0}, {kLamp, kLamp});
        Picture(socket, kSocket, false, "ring");
        GameObject& lamp = CreateUiNode(r, "ShiftLamp" + number, kCentre, {x, 0}, {kLamp, kLamp});
        Picture(lamp, k < 3 ? kLampEarly : kLampLate, false, "dot");
        lamp.SetActive(false);
        light.ShiftLamps.emplace_back(&lamp);
    }
    const float goX = kDialSize / 2 - kGoSize.x / 2 - 2;
    GameObject& socket = CreateUiNode(r, "ShiftLampGoSocket", kCentre, {goX, 0}, kGoSize);
    Picture(socket, kSocket, false, "button");
    Label(socket.transform(), "Label", "SHIFT", kCentre, {0, 0}, kGoSize, 22, kDimLabel);
    GameObject& go = CreateUiNode(r, "ShiftLampGo", kCentre, {goX, 0}, kGoSize);
    Picture(go, kLampGo, false, "button");
    Label(go.transform(), "Label", "SHIFT", kCentre, {0, 0}, kGoSize, 24, kText);
    go.SetActive(false);
    light.ShiftLampGo = &go;
    // BuildRaceUi has made sure the manager has an audio source before this runs. The clip is read
    // once here, so BeepSound must be set before the UI is built.
    light.beepSource = m.gameObject().GetComponent<AudioSource>();
    light.beepClip = m.BeepSound;
    m.shiftLight = &light;
}

// The nitro button is the tank: its face fills with what is left, and the flame lights behind it
// while nitro burns. It sits beside the dial, and shows from the launch on, when nitro can burn: the
// countdown's close-ups fill the screen with the bike.
void BuildNitro(Transform& controls, GameManager& m) {
    constexpr Vector2 kSize{150, 150};
    // Flame and face are both children of the tank, so hiding the tank hides the whole control.
    // The flame is made first to lie behind the face; at 230 by 250, raised by 40, it sticks out
    // all around the 150 wide button.
    GameObject& tank = CreateUiNode(controls, "NitroTank", kBottomRight, {-450, 100}, kSize);
    Transform& t = tank.transform();
    GameObject& flame = CreateUiNode(t, "NitroFlame", kCentre, {0, 40}, {230, 250});
    Picture(flame, kFlame, false, "glow");
    flame.SetActive(false);
    m.NitroFlame = &flame;
    GameObject& face = CreateUiNode(t, "NitroButton(true)", kCentre, {0, 0}, kSize);
    Picture(face, kNitroTank, true, "circle");
    Transform& n = face.transform();
    // 16 units smaller than the face, which leaves a dark rim of 8 on every side even when the
    // tank is full.
    GameObject& fill = CreateUiNode(n, "NitroFill", kCentre, {0, 0}, kSize - Vector2{16, 16});
    m.NitroFill = &Fill(fill, kNitro, FillMethod::Vertical, FillOrigin::Bottom, "circle");
    Label(n, "Tag", "NITRO", kCentre, {0, 16}, {kSize.x, 34}, 28);
    m.NitroText = &Label(n, "NitroText", "0%", kCentre, {0, -20}, {kSize.x, 30}, 22);
    auto& nitro = face.AddComponent<Button>();
    // Nitro is a hold: the press passes true and the release false. Without the second listener
    // the manager would not hear of the release.
    nitro.onPointerDown.AddListener(m, [](GameManager& g) { g.NitroButton(true); });
    nitro.onPointerUp.AddListener(m, [](GameManager& g) { g.NitroButton(false); });
    BindKeys(face, {Key::N});
    m.NitroTank = &tank;
}

// Accelerator (held before the launch) and shift (pressed after it) share the big button's place
// and the Space key: only one of them is shown at a time.
void BuildDriveButtons(Transform& drive, GameManager& m) {
    constexpr Vector2 kPlace{190, 170};
    constexpr Vector2 kSize{230, 230};
    DriveButton accel = MakeDriveButton(drive, "AccelButton", "Accelerate(1)", "REV", kPlace, kSize, kAccent);
    accel.button->onPointerDown.AddListener(m, [](GameManager& g) { g.Accelerate(1); });
    accel.button->onPointerUp.AddListener(m, [](GameManager& g) { g.Accelerate(0); });
    BindKeys(accel.button->gameObject(), {Key::Space});
    // The manager gets the face, not the button: switching the face off also removes the hit area
    // with its Space binding, so Space reaches just the drive button that is shown.
    m.AccelButton = accel.face;

    // The glow rings the shift button from behind.
    GameObject& glow = CreateUiNode(drive, "ShiftGlow", kBottomLeft, kPlace, {kSize.x + 36, kSize.y + 36});
    m.ShiftGlow = &Picture(glow, kGlow, false, "glow");
    glow.SetActive(false);
    DriveButton shift = MakeDriveButton(drive, "ShiftButton", "ShiftUp()", "SHIFT", kPlace, kSize, kButton);
    // On the press, not the click: the click waits for the release and so adds the hold to every shift.
    shift.button->onPointerDown.AddListener(m, &GameManager::ShiftUp);
    BindKeys(shift.button->gameObject(), {Key::Space});
    m.ShiftButton = shift.face;
}

void BuildHudButtons(Transform& controls, GameManager& m) {
    BuildNitro(controls, m);

    Button& pause = ActionButton(controls, "PauseGame(true)", "II", kTopLeft, {60, -55}, {80, 80});
    pause.onClick.AddListener(m, [](GameManager& g) { g.PauseGame(true); });
    // The same two keys are on RESUME in the pause page. PausePanel is on the list of panels that
    // cover this group, so the two bindings belong to different states of the screen.
    BindKeys(pause.gameObject(), {Key::P, Key::Escape});

    ActionButton(controls, "SwitchCam()", "CAM", kTopRight, {-60, -55}, {80, 80}, kButton, 22)
        .onClick.AddListener(m, &GameManager::SwitchCam);
    ActionButton(controls, "ToggleHeadLight()", "LIGHT", kTopRight, {-60, -145}, {80, 80}, kButton, 20)
        .onClick.AddListener(m, &GameManager::ToggleHeadLight);
}

void BuildGreetings(Transform& canvas, GameManager& m) {
    static const std::array<const char*, 4> kShiftWords = {"EARLY SHIFT", "GOOD SHIFT", "PERFECT SHIFT",
                                                           "LATE SHIFT"};
    static const std::array<const char*, 4> kStartWords = {"EARLY START", "GOOD START", "PERFECT START",
                                                           "LATE START"};
    static const std::array<Color, 4> kGradeColors = {Color{1, 0.55f, 0.1f, 1}, Color{0.3f, 0.8f, 1, 1},
                                                      kGold, Color{1, 0.25f, 0.2f, 1}};
    // Makes one hidden panel per grade, all in the same place, and returns them in grade order: 0
    // early, 1 good, 2 perfect, 3 late. Words and colours are looked up by that index, so the
    // tables must keep the same order. The panels take no hits, so they do not catch taps.
    auto panels = [&](const std::string& field, const std::array<const char*, 4>& words) {
        std::vector<Ref<GameObject>> list;
        for (std::size_t grade = 0; grade < words.size(); ++grade) {
            GameObject& panel =
                CreateUiNode(canvas, field + std::to_string(grade), kCentre, {0, 150}, {640, 96});
            Picture(panel, kBox, false, "panel");
            Label(panel.transform(), "Label", words[grade], kCentre, {0, 0}, {620, 90}, 54,
                  kGradeColors[grade]);
            panel.SetActive(false);
            list.emplace_back(&panel);
        }
        return list;
    };
    m.GreetText = panels("GreetText", kShiftWords);
    m.GreetTextStart = panels("GreetTextStart", kStartWords);
}

// The numerals are stacked in one spot and start hidden, each named by its own digit. The counter
// is returned instead of stored in the manager, and BuildRaceUi passes it to its caller.
GameObject& BuildCountdown(Transform& canvas) {
    GameObject& counter = CreateUiNode(canvas, "StartCounter", kCentre, {0, 60}, {300, 300});
    for (const char* numeral : {"3", "2", "1"}) {
        Text& label = Label(counter.transform(), numeral, numeral, kCentre, {0, 0}, {300, 300}, 220, kGold);
        label.gameObject().SetActive(false);
    }
    return counter;
}

// The first-race help sits over the shift button it points at, clear of the bike.
void BuildHelp(Transform& canvas, GameManager& m) {
    // The card spans y 320 to 450. The ring below repeats the shift button's place as plain
    // numbers, 270 wide against the button's 230, and its top at 305 clears the card. Moving
    // kPlace in BuildDriveButtons means moving both.
    GameObject& help = CreateUiNode(canvas, "HelpPanel", kBottomLeft, {235, 385}, {430, 130});
    Picture(help, kBox, false, "panel");
    Label(help.transform(), "Label", "The needle is on the mark:\ntap SHIFT now!", kCentre, {0, 0},
          {410, 120}, 30);
    help.SetActive(false);
    m.HelpPanel = &help;
    GameObject& ring = CreateUiNode(canvas, "HelpHighlighter", kBottomLeft, {190, 170}, {270, 270});
    Picture(ring, Color{kGlow.r, kGlow.g, kGlow.b, 0.8f}, false, "ring");
    ring.SetActive(false);
    m.HelpHighlighter = &ring;
}

void BuildFullNitroOffer(Transform& canvas, GameManager& m) {
    // A 290 high box is about the limit at kAboveTheBike: centred 205 above the middle it reaches
    // 350, and the 720 high reference canvas ends at 360.
    Page offer = MakePage(canvas, "FullNitroPanel", {620, 290}, "FULL NITRO",
                          "Watch a short video and start\nthe race with a full nitro tank.", kAboveTheBike);
    ActionButton(*offer.box, "WatchNitroVideo()", "WATCH VIDEO", kCentre, {0, -56}, {360, 60}, kAccent)
        .onClick.AddListener(m, &GameManager::WatchNitroVideo);
    Button& close =
        ActionButton(*offer.box, "ShowFullNitroPop(false)", "NO THANKS", kCentre, {0, -113}, {360, 46});
    close.onClick.AddListener(m, [](GameManager& g) { g.ShowFullNitroPop(false); });
    BindKeys(close.gameObject(), {Key::Escape});
    m.FullNitroPanel = offer.root;
}

// The boss levels' pop-ups share one shaded parent: first the boss, then the player's answer.
void BuildBossPopups(Transform& canvas, GameManager& m) {
    GameObject& parent = CreateUiCover(canvas, "BossPopupsParents");
    Picture(parent, kShade, true);
    // Pointers to the manager's fields let one loop fill them: index 0 is Bpopup1 and Ppopup1.
    // Each array holds four, so kBossLevels may not have more than four entries.
    std::array<Ref<GameObject>*, 4> bosses = {&m.Bpopup1, &m.Bpopup2, &m.Bpopup3, &m.Bpopup4};
    std::array<Ref<GameObject>*, 4> players = {&m.Ppopup1, &m.Ppopup2, &m.Ppopup3, &m.Ppopup4};
    // A hidden box with a title, a line of text and one button (Escape presses it).
    auto popup = [&](std::string name, std::string title, Color titleColor, std::string body,
                     std::string operation, std::string buttonText, Color buttonColor,
                     void (GameManager::*close)()) -> GameObject& {
        GameObject& box =
            CreateUiNode(parent.transform(), std::move(name), kCentre, kAboveTheBike, {660, 290});
        Picture(box, kBox, true, "panel");
        Label(box.transform(), "Title", std::move(title), kCentre, {0, 102}, {600, 60}, 44, titleColor);
        Label(box.transform(), "Body", std::move(body), kCentre, {0, 20}, {620, 90}, 24, kText, false);
        Button& button = ActionButton(box.transform(), std::move(operation), std::move(buttonText), kCentre,
                                      {0, -96}, {280, 60}, buttonColor);
        button.onClick.AddListener(m, close);
        BindKeys(button.gameObject(), {Key::Escape});
        box.SetActive(false);
        return box;
    };
    for (std::size_t i = 0; i < kBossLevels.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        *bosses[i] = &popup("Bpopup" + number, "BOSS RACE", kAccent,
                            "Level " + std::to_string(kBossLevels[i]) +
                                ": the boss rides the fastest bike yet.\nBeat him to win.",
                            "CloseBossPopups()", "NEXT", kButton, &GameManager::CloseBossPopups);
        *players[i] = &popup("Ppopup" + number, "YOUR MOVE", kGold,
                             "Perfect start, perfect shifts,\nand keep the nitro for the end.",
                             "ClosePlyrPopups()", "RACE!", kAccent, &GameManager::ClosePlyrPopups);
    }
    m.BossPopupsParents = &parent;
}

// The REV hint of the countdown: a card over the REV button that leaves the race in view and the
// button free.
void BuildRevHint(Transform& canvas, GameManager& m) {
    // Shares HelpPanel's place and size. The card's own picture takes no hits, so OK is its one
    // tap target; that button starts at x 132, just right of the body text, which ends at 130.
    GameObject& hint = CreateUiNode(canvas, "InstructionPanel", kBottomLeft, {235, 385}, {430, 130});
    Picture(hint, kBox, false, "panel");
    Label(hint.transform(), "Title", "HOLD REV", kCentre, {-50, 38}, {300, 36}, 28, kGold);
    Label(hint.transform(), "Body", "Keep the needle in the green\nband as the lights count down.", kCentre,
          {-40, -18}, {340, 70}, 21, kText, false);
    ActionButton(hint.transform(), "CloseInstruction()", "OK", kCentre, {168, -30}, {72, 52}, kButton, 22)
        .onClick.AddListener(m, &GameManager::CloseInstruction);
    hint.SetActive(false);
    m.InstructionPanel = &hint;
}

void BuildSidePanels(Transform& canvas, GameManager& m) {
    BuildRevHint(canvas, m);

    Page update = MakePage(canvas, "updateReminderPop", {640, 380}, "NEW BIKES",
                           "Faster bikes are waiting in the store.");
    Button& later =
        ActionButton(*update.box, "CloseupdatePanel(true)", "LATER", kCentre, {-150, -120}, {250, 70});
    // LATER passes true and STORE false to the same operation, and Escape counts as LATER.
    // Swapping the flags would swap what the buttons do.
    later.onClick.AddListener(m, [](GameManager& g) { g.CloseupdatePanel(true); });
    BindKeys(later.gameObject(), {Key::Escape});
    ActionButton(*update.box, "CloseupdatePanel(false)", "STORE", kCentre, {150, -120}, {250, 70}, kAccent)
        .onClick.AddListener(m, [](GameManager& g) { g.CloseupdatePanel(false); });
    m.updateReminderPop = update.root;
}

// The win and lose pages, and the race's timeslip that shows over whichever of them comes up.
void BuildEndPages(Transform& canvas, GameManager& m) {
    constexpr Vector2 kPageSize{600, 560};
    m.Winpage = MakePage(canvas, "Winpage", kPageSize, "YOU WIN!").root;
    m.LosePage = MakePage(canvas, "LosePage", kPageSize, "YOU LOSE").root;
    // Made after both pages and beside them, not inside either, so it is drawn over whichever is
    // up and has to be shown and hidden on its own. Its 540 width leaves 30 units of the page on
    // each side.
    m.Timeslip = &BuildTimeslipBoard(canvas, {.position = {0, -30}, .width = 540});
    m.Timeslip->gameObject().SetActive(false);
}

void BuildPausePage(Transform& canvas, GameManager& m) {
    Page pause = MakePage(canvas, "PausePanel", {520, 440}, "PAUSED");
    Button& resume =
        ActionButton(*pause.box, "PauseGame(false)", "RESUME", kCentre, {0, 60}, {320, 76}, kAccent);
    resume.onClick.AddListener(m, [](GameManager& g) { g.PauseGame(false); });
    BindKeys(resume.gameObject(), {Key::P, Key::Escape});
    ActionButton(*pause.box, "Restart()", "RESTART", kCentre, {0, -40}, {320, 76})
        .onClick.AddListener(m, &GameManager::Restart);
    ActionButton(*pause.box, "GotoMenu()", "MENU", kCentre, {0, -140}, {320, 76})
        .onClick.AddListener(m, &GameManager::GotoMenu);
    m.PausePanel = pause.root;
}

// The bar over a watched race: its speeds, the pause and the way out, and the photo finish's line.
void BuildReplayViewer(Transform& canvas, GameManager& m, GameObject& dashboard,
                       std::vector<Ref<GameObject>> hidden) {
    // The viewer component sits on the holder, which stays active; only the bar is hidden at the
    // end. Hiding the holder would switch the viewer off with it.
    GameObject& holder = CreateUiCover(canvas, "ReplayViewer");
    auto& viewer = holder.AddComponent<ReplayViewer>();
    // Read once, so the manager's session must be set before the UI is built.
    viewer.session = m.session;
    viewer.HiddenWhileWatching = std::move(hidden);
    viewer.Dashboard = dashboard;
    GameObject& bar = CreateUiNode(holder.transform(), "ReplayBar", kBottom, {-120, 60}, {820, 80});
    Picture(bar, kTrack, false, "panel");
    Transform& b = bar.transform();
    Label(b, "ReplayCaption", "REPLAY", kLeftMiddle, {70, 0}, {140, 60}, 30, kAccent);
    viewer.SpeedText = Label(b, "SpeedText", "x1", kLeftMiddle, {210, 0}, {150, 60}, 28);
    float x = 340;
    // x carries on after the loop: the speeds sit at 340, 440 and 540, pause lands at 640 and EXIT
    // at 750, whose right edge of 805 just fits the 820 wide bar. The names are written by hand
    // and must match ReplayViewer::kSpeeds in count and order.
    for (std::size_t i = 0; i < std::size(ReplayViewer::kSpeeds); ++i, x += 100) {
        const char* names[] = {"x0.25", "x1", "x4"};
        ActionButton(b, "SetSpeed(" + std::to_string(i) + ")", names[i], kLeftMiddle, {x, 0}, {90, 60},
                     kButton, 24)
            .onClick.AddListener(viewer, [i](ReplayViewer& v) { v.SetSpeed(i); });
    }
    Button& pause = ActionButton(b, "TogglePause()", "II", kLeftMiddle, {x, 0}, {90, 60}, kButton, 26);
    pause.onClick.AddListener(viewer, &ReplayViewer::TogglePause);
    BindKeys(pause.gameObject(), {Key::P});
    Button& exit = ActionButton(b, "Exit()", "EXIT", kLeftMiddle, {x + 110, 0}, {110, 60}, kAccent, 24);
    exit.onClick.AddListener(viewer, &ReplayViewer::Exit);
    // P and Escape are also on the race's pause button; its group is in the list hidden while
    // watching.
    BindKeys(exit.gameObject(), {Key::Escape});
    // Keys alone: the bar has room for the speeds themselves.
    GameObject& slower = CreateUiNode(b, "Slower()", kLeftMiddle, {0, 0}, {0, 0});
    // With no size and no picture there is nothing to see or tap; the Button is there for its key
    // binding to press.
    slower.AddComponent<Button>().onClick.AddListener(viewer, &ReplayViewer::Slower);
    BindKeys(slower, {Key::PageDown});
    GameObject& faster = CreateUiNode(b, "Faster()", kLeftMiddle, {0, 0}, {0, 0});
    faster.AddComponent<Button>().onClick.AddListener(viewer, &ReplayViewer::Faster);
    BindKeys(faster, {Key::PageUp});
    // Hangs on the holder and not on the bar, so it can show while the bar is hidden. The empty
    // text draws nothing until it is set.
    viewer.PhotoFinishText =
        Label(holder.transform(), "PhotoFinishText", "", kTop, {0, -150}, {900, 70}, 44, kGold);
    viewer.Panel = bar;
    SetShown(viewer.Panel, false);
}

// Links a control group and its covering panels in both directions: the gate lists the panels, and
// each panel's cover lists the gates. The panels are dereferenced here, so the builders that store
// them in the manager must have run.
HudInputGate& Gate(GameObject& group, const std::vector<Ref<GameObject>>& coveringPanels) {
    auto& gate = group.AddComponent<HudInputGate>();
    gate.group = &group.AddComponent<CanvasGroup>();
    gate.coveringPanels = coveringPanels;
    for (const Ref<GameObject>& panel : coveringPanels) {
        auto* cover = panel->GetComponent<DashboardCover>();
        // The second group finds the cover made for the first and adds to it, so a panel on both
        // lists carries one cover with two gates.
        if (!cover) cover = &panel->AddComponent<DashboardCover>();
        cover->gates.emplace_back(&gate);
    }
    return gate;
}

}  // namespace

RaceUi BuildRaceUi(GameManager& m) {
    // Needed before BuildShiftLight, which picks the source up from this object. A source that is
    // already there keeps its own settings; just a new one has playOnAwake turned off.
    if (!m.gameObject().GetComponent<AudioSource>())
        m.gameObject().AddComponent<AudioSource>().playOnAwake = false;
    if (!m.gameObject().GetComponent<TimeslipRecorder>()) m.gameObject().AddComponent<TimeslipRecorder>();

    GameObject& canvasObject = GameObject::Create("RaceCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    Transform& root = canvasObject.transform();

    // Drawn bottom to top.
    GameObject& hud = CreateUiCover(root, "HUD");
    BuildProgressBars(hud.transform(), m);
    BuildDial(hud.transform(), m);
    BuildShiftLight(hud.transform(), m);
    GameObject& drive = CreateUiCover(hud.transform(), "DriveControls");
    BuildDriveButtons(drive.transform(), m);
    GameObject& controls = CreateUiCover(hud.transform(), "HudControls");
    BuildHudButtons(controls.transform(), m);

    // From here on the parts hang on the canvas root and not on the HUD, so hiding the dashboard
    // leaves them alone. The pause page is made after the pop-ups and so covers them.
    BuildGreetings(root, m);
    GameObject& counter = BuildCountdown(root);
    BuildHelp(root, m);
    BuildEndPages(root, m);
    BuildSidePanels(root, m);
    BuildBossPopups(root, m);
    BuildFullNitroOffer(root, m);
    BuildPausePage(root, m);
    BuildReplayViewer(root, m, hud, {&drive, &controls});
    BuildProfileNotice(canvasObject);

    // The help points at the shift button, which stays usable; everything else covers the dashboard.
    // The REV hint leaves them free too: it shows while REV is held.
    std::vector<Ref<GameObject>> pages = {m.FullNitroPanel,    m.BossPopupsParents, m.PausePanel,
                                          m.updateReminderPop, m.Winpage,           m.LosePage};
    // The drive group is gated before HelpPanel joins the list. The other way round, the help
    // would cover the very SHIFT button it tells the player to tap.
    Gate(drive, pages);
    pages.push_back(m.HelpPanel);
    Gate(controls, pages);

    return {&canvasObject, &counter};
}

}  // namespace redline
