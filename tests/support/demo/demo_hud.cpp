/*
 * Lays out a canvas of images and texts in code, then refreshes it from the race once per frame.
 * Build creates the widgets and stores pointers to those that change; Update uses these without
 * null checks, so a DemoHud has to come from Build. Speed and positions are read from the
 * DemoRide, while gear, engine speed, nitro level and greeting are worked out from the level clock
 * and launchDelay. Their timings repeat those in DemoRide and have to change together with them.
 */
#include "support/demo/demo_hud.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_node.h"
#include "support/demo/demo_ride.h"

namespace redline {
namespace {

Image& Picture(GameObject& o, Color color, std::string sprite = "") {
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

Text& Label(GameObject& o, std::string text, int size, TextAnchor anchor, bool bold = true) {
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = anchor;
    t.bold = bold;
    return t;
}

// The fill is a child of the dark track and 2 units smaller on each side, so a rim stays visible.
// Its Image is returned because Update later changes its fill amount.
Image& Bar(Transform& parent, const char* name, Vector2 at, Color color, const char* label) {
    GameObject& back = CreateUiNode(parent, std::string(name) + "Back", {0.5f, 1}, at, {560, 18});
    Picture(back, {0, 0, 0, 0.45f}, "rounded");
    GameObject& fill = CreateUiNode(back.transform(), name, {0.5f, 0.5f}, {0, 0}, {556, 14});
    Image& img = Picture(fill, color, "rounded");
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Horizontal;
    GameObject& tag = CreateUiNode(back.transform(), std::string(name) + "Label", {0, 0.5f}, {-12, 0},
                                   {140, 24}, {1, 0.5f});
    Label(tag, label, 16, TextAnchor::MiddleRight).color = {1, 1, 1, 0.9f};
    return img;
}

}  // namespace

DemoHud& DemoHud::Build(DemoRide& ride) {
    GameObject& canvasObject = GameObject::Create("DemoCanvas");
    canvasObject.AddComponent<Canvas>();
    Transform& root = canvasObject.transform();
    auto& hud = canvasObject.AddComponent<DemoHud>();
    hud.ride = &ride;

    hud.playerBar = &Bar(root, "PlayerStatusBar", {40, -34}, {0.2f, 0.75f, 1, 1}, "YOU");
    hud.opponentBar = &Bar(root, "AIStatusBar", {40, -62}, {1, 0.3f, 0.25f, 1}, "RIVAL");

    // The dial: dark disc, engine-speed fill sweeping half a turn, ring, needle.
    GameObject& dial = CreateUiNode(root, "Dial", {1, 0}, {-40, 40}, {300, 300}, {1, 0});
    Picture(dial, {0.05f, 0.06f, 0.08f, 0.8f}, "dial");
    // The smaller DialFace created next covers the middle of this fill and leaves a band (270 -
    // 220) / 2 = 25 units wide.
    GameObject& fill = CreateUiNode(dial.transform(), "RPMFillBar", {0.5f, 0.5f}, {0, 0}, {270, 270});
    Image& f = Picture(fill, {1, 0.55f, 0.1f, 0.85f}, "circle");
    f.type = ImageType::Filled;
    f.fillMethod = FillMethod::Radial360;
    f.fillOrigin = FillOrigin::RadialLeft;
    hud.rpmFill = &f;
    GameObject& hole = CreateUiNode(dial.transform(), "DialFace", {0.5f, 0.5f}, {0, 0}, {220, 220});
    Picture(hole, {0.07f, 0.08f, 0.1f, 1}, "circle");
    Picture(CreateUiNode(dial.transform(), "DialRing", {0.5f, 0.5f}, {0, 0}, {296, 296}),
            {0.85f, 0.88f, 0.95f, 0.9f}, "ring");
    // Pivot x = 1 puts the needle's right end on the hub: it points left at angle 0 and turns
    // about the dial's centre, not its own middle.
    GameObject& needle =
        CreateUiNode(dial.transform(), "RPMNeedle", {0.5f, 0.5f}, {0, 0}, {128, 8}, {1, 0.5f});
    Picture(needle, {1, 0.2f, 0.15f, 1}, "needle");
    hud.needle = &needle.transform();
    Picture(CreateUiNode(dial.transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {26, 26}), {0.9f, 0.9f, 0.9f, 1},
            "knob");
    hud.speedText = &Label(CreateUiNode(dial.transform(), "SpeedText", {0.5f, 0.5f}, {0, -40}, {200, 60}),
                           "0", 44, TextAnchor::MiddleCenter);
    Label(CreateUiNode(dial.transform(), "Unit", {0.5f, 0.5f}, {0, -74}, {200, 24}), "km/h", 16,
          TextAnchor::MiddleCenter, false)
        .color = {0.8f, 0.85f, 0.9f, 1};
    hud.gearText = &Label(CreateUiNode(dial.transform(), "GearText", {0.5f, 0.5f}, {0, 50}, {120, 50}), "N",
                          34, TextAnchor::MiddleCenter);
    hud.gearText->color = {1, 0.8f, 0.2f, 1};

    // Nitro gauge and the two drive buttons.
    GameObject& nitroBack = CreateUiNode(root, "NitroBack", {0, 0}, {40, 150}, {36, 220}, {0, 0});
    Picture(nitroBack, {0, 0, 0, 0.5f}, "rounded");
    Image& nf = Picture(CreateUiNode(nitroBack.transform(), "NitroFill", {0.5f, 0.5f}, {0, 0}, {28, 212}),
                        {0.3f, 0.6f, 1, 1}, "rounded");
    nf.type = ImageType::Filled;
    nf.fillMethod = FillMethod::Vertical;
    hud.nitroFill = &nf;
    Label(CreateUiNode(nitroBack.transform(), "NitroLabel", {0.5f, 1}, {0, 18}, {120, 24}), "NITRO", 16,
          TextAnchor::MiddleCenter);
    // The braced list deduces only if both tuples have the same type, hence 100.0f and the
    // explicit Color. The buttons span x 100 to 220 and 240 to 360.
    for (auto [name, x, color, label] :
         {std::tuple{"NitroButton(true)", 100.0f, Color(0.15f, 0.45f, 0.95f, 0.9f), "N"},
          std::tuple{"ShiftUp()", 240.0f, Color(0.95f, 0.55f, 0.1f, 0.9f), "SHIFT"}}) {
        GameObject& b = CreateUiNode(root, name, {0, 0}, {x, 40}, {120, 120}, {0, 0});
        Picture(b, color, "circle");
        b.AddComponent<Button>();
        Label(CreateUiNode(b.transform(), "Label", {0.5f, 0.5f}, {0, 0}, {120, 40}), label, 24,
              TextAnchor::MiddleCenter);
    }
    GameObject& greet = CreateUiNode(root, "PerfectShift", {0.5f, 0.5f}, {0, 150}, {600, 90});
    Picture(greet, {0.05f, 0.05f, 0.08f, 0.6f}, "rounded");
    Label(CreateUiNode(greet.transform(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 90}), "PERFECT SHIFT!", 54,
          TextAnchor::MiddleCenter)
        .color = {0.4f, 1, 0.45f, 1};
    hud.greeting = &greet.transform();
    return hud;
}

void DemoHud::Update() {
    if (!ride) return;
    const DemoRide& r = *ride;
    float speed = r.player.speed * 2.7f;
    // Share of the current gear's 1.6 s that has passed; the max holds it at 0 before the launch.
    // 2 s after the launch it is 0.4 / 1.6 = 0.25.
    float inGear = std::fmod(std::max(0.0f, Time::timeSinceLevelLoad() - r.launchDelay), 1.6f) / 1.6f;
    bool launched = Time::timeSinceLevelLoad() > r.launchDelay;
    // Climbs from 2200 towards 4800 in a gear and swings between 1400 and 2300 on the line. With
    // inGear at 0.25, rpm is 2850, factor 0.57, the fill 0.285 and the needle at -102.6 degrees.
    float rpm =
        launched ? 2200 + inGear * 2600 : 1400 + 900 * std::fabs(std::sin(Time::timeSinceLevelLoad() * 5));
    float factor = rpm / 5000;
    rpmFill->SetFillAmount(factor * 0.5f);  // the dial spans half a turn
    needle->SetLocalEulerAngles({0, 0, -180 * factor});
    speedText->text = std::to_string(static_cast<int>(speed));
    static const char* gears[] = {"N", "1st", "2nd", "3rd", "4th", "5th"};
    // 0 is neutral until the launch, then a gear lasts 1.6 s; the min stops at the last index of
    // gears. 3.5 s after the launch gives 1 + 2 = 3.
    int gear =
        launched ? std::min(5, 1 + static_cast<int>((Time::timeSinceLevelLoad() - r.launchDelay) / 1.6f)) : 0;
    gearText->text = gears[gear];
    // Full until 2.5 s after the launch, then down to 0.2 over the 2 s in which DemoRide burns
    // nitro; halfway, at 3.5 s, it shows 0.6.
    nitroFill->SetFillAmount(1 - Mathf::Clamp01((Time::timeSinceLevelLoad() - r.launchDelay - 2.5f) / 2.0f) *
                                     0.8f);
    float length = 402;
    playerBar->SetFillAmount(r.player.parts.root->transform().position().z / length);
    opponentBar->SetFillAmount(r.opponent.parts.root->transform().position().z / length);
    // The greeting slides in after each shift and leaves 0.8 s later.
    float sinceShift = launched ? std::fmod(Time::timeSinceLevelLoad() - r.launchDelay, 1.6f) : 9;
    // The gear test hides the greeting in first gear, before a shift has happened.
    greeting->gameObject().SetActive(gear >= 2 && sinceShift < 0.8f);
    float slide = Mathf::Clamp01(sinceShift / 0.3f);
    // Squaring lets it rush in and slow down: x is 1300 at the shift, 325 after 0.15 s and 0 from
    // 0.3 s on.
    greeting->SetLocalPosition({1300 * (1 - slide) * (1 - slide), 150, 0});
}

}  // namespace redline
