// The dashboard the race controller rewrites every frame, the gear label, the answers to graded
// shifts, the nitro button with its blur, and the camera and headlight toggles.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/motion_blur.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_rules.h"

namespace redline {
namespace {

constexpr float kBlurFadePerSecond = 0.05f;  // blur distance lost per second of game time
constexpr float kBlurFadeFloor = 0.01f;      // the fade ends below this distance
constexpr float kBlurOffDelay = 1.5f;        // s after the fade before the blur switches off
constexpr float kBlurDistance = 0.07f;       // the blur's distance when it is switched on again

// Progress along the track, 0 at the start line and 1 at the finish.
float Progress(float z, float startZ, float length) {
    if (!(length > 0)) return 0;
    return std::clamp((z - startZ) / length, 0.0f, 1.0f);
}

void ShowProgress(const Ref<Image>& bar, const Ref<Image>& point, float progress) {
    if (bar) bar->SetFillAmount(progress);
    if (!point) return;
    auto* pointRect = point->gameObject().GetComponent<RectTransform>();
    auto* barRect = bar ? bar->gameObject().GetComponent<RectTransform>() : nullptr;
    if (pointRect && barRect) pointRect->SetAnchoredPosition({progress * barRect->rect().width, 0});
}

// One shake of the race camera for every graded start and shift.
constexpr float kShakeMagnitude = 1;
constexpr float kShakeRoughness = 1;
constexpr float kShakeFadeIn = 0.5f;   // s
constexpr float kShakeFadeOut = 0.5f;  // s

template <class T>
T* OnGameCamera() {
    CameraManager* cameras = CameraManager::instance;
    if (!cameras || !cameras->GameCamera) return nullptr;
    return cameras->GameCamera->gameObject().GetComponent<T>();
}

}  // namespace

void GameManager::Update() {
    UpdateDial();
    UpdateNitro();
    if (RaceStarted) UpdateShiftWindow();
    // The slip on the end page fills in as the opponent comes home.
    if (pageShown_) ShowTimeslip();
}

void GameManager::UpdateDial() {
    BikeControl* bike = BikeController.get();
    if (!bike) return;
    if (SpeedText) SpeedText->text = SpeedLabel(KilometresPerHour(bike->speed));
    RPMFactor = bike->motorRPM / kDialRPM;
    if (RPMNeedle) RPMNeedle->transform().SetLocalEulerAngles({0, 0, -180 * RPMFactor});
    if (RPMFillBar) RPMFillBar->SetFillAmount(RPMFactor);
    if (PlayerBike) PlayerPosition = PlayerBike->transform().position().z;
    if (OpponentBike) OppenentPosition = OpponentBike->transform().position().z;
    UpdateRaceStatus();
}

void GameManager::UpdateNitro() {
    BikeControl* bike = BikeController.get();
    if (!bike) return;
    if (NitroFill) NitroFill->SetFillAmount(bike->powerShift / 100);
    if (NitroText) NitroText->text = NitroLabel(bike->powerShift);
    SetShown(NitroFlame, bike->shifting);
}

void GameManager::UpdateShiftWindow() {
    BikeControl* bike = BikeController.get();
    if (!bike) return;
    float off = std::fabs(bike->motorRPM - bike->bikeSetting.shiftUpRPM);
    bool near = off < kGlowWindowRPM;
    Color glow = GlowColor;
    glow.a = 1 - off / kGlowWindowRPM;
    for (const Ref<Image>& image : {MetreGlow, ShiftGlow}) {
        if (!image) continue;
        image->gameObject().SetActive(near);
        if (near) image->color = glow;
    }
}

void GameManager::UpdateRaceStatus() {
    if (LevelCompleted) return;
    ShowProgress(AIStatusBar, AIPoint, Progress(OppenentPosition, StartZ, TotalTrackLength));
    ShowProgress(PlayerStatusBar, PlayerPoint, Progress(PlayerPosition, StartZ, TotalTrackLength));
}

void GameManager::SetGearText(int gear) {
    if (!GearText) return;
    if (auto label = GearLabel(gear)) GearText->text = *label;
}

void GameManager::ShiftPointChanged(float shiftUpRPM) {
    // The dial spans half a turn; the marker turns clockwise with the engine speed.
    if (ShiftRegion) ShiftRegion->transform().SetLocalEulerAngles({0, 0, -180 * shiftUpRPM / kDialRPM});
}

void GameManager::ShiftUp() {
    Take(RaceControl::Shift);
    if (!Replaying() && SelLevel == 1 && Time::timeScale() == 0) ShowHelp(false);
}

void GameManager::GearShifted(ShiftType grade) {
    NoteShift(grade);
    bool gained = AnswerGrade(grade);
    ShowGreetText(grade);
    if (gained) PlayOnOwnSource(ShiftSound);
}

void GameManager::ShowGreetText(ShiftType grade) {
    if (grade == ShiftType::PerfectShift) ++PerfectShifts;
    Greet(GreetText, grade);
}

bool GameManager::AnswerGrade(ShiftType grade) {
    ShakeCamera();
    if (CameraManager::instance) CameraManager::instance->ShowZoomEffect();
    auto* player = PlayerBike ? PlayerBike->GetComponent<Rigidbody>() : nullptr;
    auto* opponent = OpponentBike ? OpponentBike->GetComponent<Rigidbody>() : nullptr;
    switch (grade) {
        case ShiftType::EarlyShift:
        case ShiftType::LateShift:
            if (player && opponent) player->SetVelocity(opponent->velocity() * kMissedGradeSpeed);
            return false;
        case ShiftType::GoodShift:
        case ShiftType::PerfectShift:
            if (opponent) opponent->SetVelocity(opponent->velocity() * OpponentSpeedAfter(grade));
            return true;
    }
    return false;
}

void GameManager::ShakeCamera() {
    if (auto* shake = OnGameCamera<CameraShake>())
        shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
}

void GameManager::NitroButton(bool down) {
    Take(down ? RaceControl::NitroOn : RaceControl::NitroOff);
}

void GameManager::ApplyNitro(bool down) {
    if (BikeController) BikeController->shift = down;
    CheckNitro = down;
    MotionBlur* blur = OnGameCamera<MotionBlur>();
    if (!blur) return;
    if (down) {
        // A new press outlasts the fade of the last release.
        StopCoroutine(blurFade_);
        blurFade_ = {};
        blur->distance = kBlurDistance;
        blur->SetEnabled(true);
    } else {
        StopCoroutine(blurFade_);
        blurFade_ = StartCoroutine(BlurFade(blur));
    }
}

Routine GameManager::BlurFade(Ref<MotionBlur> blur) {
    // From the frame after the release, so a release during a frozen frame fades nothing.
    while (blur && blur->distance >= kBlurFadeFloor) {
        co_await NextFrame{};
        if (!blur) co_return;
        blur->distance -= kBlurFadePerSecond * Time::deltaTime();
    }
    co_await WaitForSeconds{kBlurOffDelay};
    if (!blur) co_return;
    blur->SetEnabled(false);
    blur->distance = kBlurDistance;
}

void GameManager::SwitchCam() {
    Show = !Show;
    if (BikeController && BikeController->insideCam) BikeController->insideCam->SetActive(Show);
}

void GameManager::ToggleHeadLight() {
    if (!BikeController || !BikeController->HeadLight) return;
    GameObject& light = *BikeController->HeadLight;
    light.SetActive(!light.activeSelf());
}

}  // namespace redline
