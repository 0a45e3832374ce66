#include "scenes/race/race_ui.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/key_binding.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_node.h"
#include "race_flow/dashboard_cover.h"
#include "race_flow/game_manager.h"
#include "race_flow/hud_input_gate.h"
#include "race_flow/race_rules.h"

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
    label.raycastTarget = false;
    return label;
}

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
    GameObject& hit = CreateUiCover(faceObject.transform(), std::move(operation));
    Picture(hit, Color::clear(), true);
    return {&face, &hit.AddComponent<Button>()};
}

// A hidden full-screen page that takes every tap over the race, with a centred box.
struct Page {
    GameObject* root;
    Transform* box;
};
Page MakePage(Transform& parent, std::string name, Vector2 boxSize, std::string title,
              std::string body = {}) {
    GameObject& root = CreateUiCover(parent, std::move(name));
    Picture(root, kShade, true);
    GameObject& box = CreateUiNode(root.transform(), "Box", kCentre, {0, 0}, boxSize);
    Picture(box, kBox, true, "panel");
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
    auto bar = [&](std::string barName, std::string pointName, std::string tag, float y, Color color,
                   Ref<Image>& barField, Ref<Image>& pointField) {
        GameObject& track = CreateUiNode(hud, barName + "Track", kTop, {0, y}, {kBarWidth, 14});
        Picture(track, kTrack, false, "bar");
        GameObject& barObject =
            CreateUiNode(track.transform(), std::move(barName), kCentre, {0, 0}, {kBarWidth, 14});
        barField = &Fill(barObject, color, FillMethod::Horizontal, FillOrigin::Left, "bar");
        GameObject& point =
            CreateUiNode(barObject.transform(), std::move(pointName), kLeftMiddle, {0, 0}, {22, 22});
        pointField = &Picture(point, color, false, "dot");
        Label(track.transform(), "Tag", std::move(tag), kLeftMiddle, {-50, 0}, {80, 24}, 18, color);
    };
    bar("AIStatusBar", "AIPoint", "OPP", -40, kOpponent, m.AIStatusBar, m.AIPoint);
    bar("PlayerStatusBar", "PlayerPoint", "YOU", -70, kPlayer, m.PlayerStatusBar, m.PlayerPoint);
}

// The dial: 0 rpm on the left, 5000 rpm on the right, over the top. Needle, marker and glow turn
// and sweep about the dial's centre.
void BuildDial(Transform& hud, GameManager& m) {
    GameObject& dial = CreateUiNode(hud, "RPMDial", kBottomRight, {-190, 190}, {kDialSize, kDialSize});
    Picture(dial, kDial, false, "dial");
    // The sweep's half disc stays inside the round face.
    Vector2 halfDisc{kDialSize * 0.7f, kDialSize * 0.35f};
    GameObject& fill = CreateUiNode(dial.transform(), "RPMFillBar", kCentre, {0, 0}, halfDisc, {0.5f, 0});
    m.RPMFillBar = &Fill(fill, kDialFill, FillMethod::Radial180, FillOrigin::RadialBottom);
    GameObject& glow = CreateUiNode(dial.transform(), "MetreGlow", kCentre, {0, 0}, halfDisc, {0.5f, 0});
    m.MetreGlow = &Picture(glow, kGlow, false, "glow");
    glow.SetActive(false);
    GameObject& marker =
        CreateUiNode(dial.transform(), "ShiftRegion", kCentre, {0, 0}, {kNeedleLength + 12, 10}, {1, 0.5f});
    m.ShiftRegion = &Picture(marker, kMarker, false, "needle");
    GameObject& needle =
        CreateUiNode(dial.transform(), "RPMNeedle", kCentre, {0, 0}, {kNeedleLength, 6}, {1, 0.5f});
    m.RPMNeedle = &Picture(needle, kNeedle, false, "needle");
    Label(dial.transform(), "RpmUnit", "rpm", kCentre, {0, 40}, {160, 24}, 16, kText, false);
    m.SpeedText = &Label(dial.transform(), "SpeedText", "0", kCentre, {0, -35}, {200, 60}, 52);
    Label(dial.transform(), "SpeedUnit", "km/h", kCentre, {0, -75}, {120, 24}, 18, kText, false);
    m.GearText = &Label(dial.transform(), "GearText", "N", kCentre, {0, -115}, {120, 44}, 38, kGold);
}

void BuildNitroGauge(Transform& hud, GameManager& m) {
    GameObject& gauge = CreateUiNode(hud, "NitroGauge", kBottomRight, {-380, 150}, {28, 200});
    Picture(gauge, kTrack, false, "bar");
    GameObject& fill = CreateUiNode(gauge.transform(), "NitroFill", kCentre, {0, 0}, {22, 194});
    m.NitroFill = &Fill(fill, kNitro, FillMethod::Vertical, FillOrigin::Bottom, "bar");
    Label(gauge.transform(), "Tag", "NOS", kCentre, {0, -120}, {80, 24}, 18, kNitro);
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
    Button& nitro =
        ActionButton(controls, "NitroButton(true)", "NITRO", kBottomRight, {-500, 120}, {170, 170}, kNitro);
    nitro.onPointerDown.AddListener(m, [](GameManager& g) { g.NitroButton(true); });
    nitro.onPointerUp.AddListener(m, [](GameManager& g) { g.NitroButton(false); });
    BindKeys(nitro.gameObject(), {Key::N});

    Button& pause = ActionButton(controls, "PauseGame(true)", "II", kTopLeft, {60, -55}, {80, 80});
    pause.onClick.AddListener(m, [](GameManager& g) { g.PauseGame(true); });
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

GameObject& BuildCountdown(Transform& canvas) {
    GameObject& counter = CreateUiNode(canvas, "StartCounter", kCentre, {0, 60}, {300, 300});
    for (const char* numeral : {"3", "2", "1"}) {
        Text& label = Label(counter.transform(), numeral, numeral, kCentre, {0, 0}, {300, 300}, 220, kGold);
        label.gameObject().SetActive(false);
    }
    return counter;
}

void BuildHelp(Transform& canvas, GameManager& m) {
    GameObject& help = CreateUiNode(canvas, "HelpPanel", kBottomLeft, {560, 250}, {560, 150});
    Picture(help, kBox, false, "panel");
    Label(help.transform(), "Label", "The needle is on the green mark:\ntap SHIFT now!", kCentre, {0, 0},
          {540, 140}, 30);
    help.SetActive(false);
    m.HelpPanel = &help;
    GameObject& ring = CreateUiNode(canvas, "HelpHighlighter", kBottomLeft, {190, 170}, {270, 270});
    Picture(ring, Color{kGlow.r, kGlow.g, kGlow.b, 0.8f}, false, "ring");
    ring.SetActive(false);
    m.HelpHighlighter = &ring;
}

void BuildFullNitroOffer(Transform& canvas, GameManager& m) {
    Page offer = MakePage(canvas, "FullNitroPanel", {620, 360}, "FULL NITRO",
                          "Watch a short video and start\nthe race with a full nitro tank.");
    ActionButton(*offer.box, "WatchNitroVideo()", "WATCH VIDEO", kCentre, {0, -50}, {360, 80}, kAccent)
        .onClick.AddListener(m, &GameManager::WatchNitroVideo);
    Button& close =
        ActionButton(*offer.box, "ShowFullNitroPop(false)", "NO THANKS", kCentre, {0, -140}, {360, 64});
    close.onClick.AddListener(m, [](GameManager& g) { g.ShowFullNitroPop(false); });
    BindKeys(close.gameObject(), {Key::Escape});
    m.FullNitroPanel = offer.root;
}

// The boss levels' pop-ups share one shaded parent: first the boss, then the player's answer.
void BuildBossPopups(Transform& canvas, GameManager& m) {
    GameObject& parent = CreateUiCover(canvas, "BossPopupsParents");
    Picture(parent, kShade, true);
    std::array<Ref<GameObject>*, 4> bosses = {&m.Bpopup1, &m.Bpopup2, &m.Bpopup3, &m.Bpopup4};
    std::array<Ref<GameObject>*, 4> players = {&m.Ppopup1, &m.Ppopup2, &m.Ppopup3, &m.Ppopup4};
    // A hidden box with a title, a line of text and one button (Escape presses it).
    auto popup = [&](std::string name, std::string title, Color titleColor, std::string body,
                     std::string operation, std::string buttonText, Color buttonColor,
                     void (GameManager::*close)()) -> GameObject& {
        GameObject& box = CreateUiNode(parent.transform(), std::move(name), kCentre, {0, 0}, {660, 340});
        Picture(box, kBox, true, "panel");
        Label(box.transform(), "Title", std::move(title), kCentre, {0, 120}, {600, 60}, 44, titleColor);
        Label(box.transform(), "Body", std::move(body), kCentre, {0, 30}, {620, 90}, 24, kText, false);
        Button& button = ActionButton(box.transform(), std::move(operation), std::move(buttonText), kCentre,
                                      {0, -110}, {280, 70}, buttonColor);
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

void BuildSidePanels(Transform& canvas, GameManager& m) {
    Page instruction =
        MakePage(canvas, "InstructionPanel", {640, 380}, "HOW TO RACE",
                 "Hold REV to the green zone before the lights,\nthen tap SHIFT on the green mark.");
    Button& ok =
        ActionButton(*instruction.box, "CloseInstruction()", "OK", kCentre, {0, -120}, {260, 70}, kAccent);
    ok.onClick.AddListener(m, &GameManager::CloseInstruction);
    BindKeys(ok.gameObject(), {Key::Escape});
    m.InstructionPanel = instruction.root;

    Page update = MakePage(canvas, "updateReminderPop", {640, 380}, "NEW BIKES",
                           "Faster bikes are waiting in the store.");
    Button& later =
        ActionButton(*update.box, "CloseupdatePanel(true)", "LATER", kCentre, {-150, -120}, {250, 70});
    later.onClick.AddListener(m, [](GameManager& g) { g.CloseupdatePanel(true); });
    BindKeys(later.gameObject(), {Key::Escape});
    ActionButton(*update.box, "CloseupdatePanel(false)", "STORE", kCentre, {150, -120}, {250, 70}, kAccent)
        .onClick.AddListener(m, [](GameManager& g) { g.CloseupdatePanel(false); });
    m.updateReminderPop = update.root;
}

void BuildEndPages(Transform& canvas, GameManager& m) {
    m.Winpage = MakePage(canvas, "Winpage", {560, 200}, "YOU WIN!").root;
    m.LosePage = MakePage(canvas, "LosePage", {560, 200}, "YOU LOSE").root;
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

HudInputGate& Gate(GameObject& group, const std::vector<Ref<GameObject>>& coveringPanels) {
    auto& gate = group.AddComponent<HudInputGate>();
    gate.group = &group.AddComponent<CanvasGroup>();
    gate.coveringPanels = coveringPanels;
    for (const Ref<GameObject>& panel : coveringPanels) {
        auto* cover = panel->GetComponent<DashboardCover>();
        if (!cover) cover = &panel->AddComponent<DashboardCover>();
        cover->gates.emplace_back(&gate);
    }
    return gate;
}

}  // namespace

RaceUi BuildRaceUi(GameManager& m) {
    if (!m.gameObject().GetComponent<AudioSource>())
        m.gameObject().AddComponent<AudioSource>().playOnAwake = false;

    GameObject& canvasObject = GameObject::Create("RaceCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    Transform& root = canvasObject.transform();

    // Drawn bottom to top.
    GameObject& hud = CreateUiCover(root, "HUD");
    BuildProgressBars(hud.transform(), m);
    BuildDial(hud.transform(), m);
    BuildNitroGauge(hud.transform(), m);
    GameObject& drive = CreateUiCover(hud.transform(), "DriveControls");
    BuildDriveButtons(drive.transform(), m);
    GameObject& controls = CreateUiCover(hud.transform(), "HudControls");
    BuildHudButtons(controls.transform(), m);

    BuildGreetings(root, m);
    GameObject& counter = BuildCountdown(root);
    BuildHelp(root, m);
    BuildEndPages(root, m);
    BuildSidePanels(root, m);
    BuildBossPopups(root, m);
    BuildFullNitroOffer(root, m);
    BuildPausePage(root, m);

    // The help points at the shift button, which stays usable; everything else covers the dashboard.
    std::vector<Ref<GameObject>> pages = {m.FullNitroPanel,   m.BossPopupsParents, m.PausePanel,
                                          m.InstructionPanel, m.updateReminderPop, m.Winpage,
                                          m.LosePage};
    Gate(drive, pages);
    pages.push_back(m.HelpPanel);
    Gate(controls, pages);

    return {&canvasObject, &counter};
}

}  // namespace redline
