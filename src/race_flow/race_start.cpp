// The start sequence: the pre-race pop-ups with time frozen, revving before the launch, the
// countdown in game time, the launch and the answer to the start grade. Revving and the launch are
// counted in fixed steps: the throttle a player leaves the line with must not depend on the frame
// rate, nor may the step the bikes leave on.

#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_rules.h"
#include "race_flow/race_tweens.h"
#include "race_flow/timeslip_recorder.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

constexpr float kCountdownLead = 2;  // s of game time before the first numeral
constexpr float kCountdownStep = 3;  // s of game time between numerals, and to the launch
constexpr int kCountdownSteps = 3;
constexpr float kRevLerp = 0.03f;  // share of the way to the target throttle, per fixed step

}  // namespace

void GameManager::ShowFullNitroPop(bool show) {
    SetShown(FullNitroPanel, show);
    if (show) {
        Time::SetTimeScale(0);
    } else if (BossIndex(SelLevel)) {
        showBossPopups();
    } else {
        Time::SetTimeScale(1);
    }
}

void GameManager::WatchNitroVideo() {
    Take(RaceControl::FillNitro);
    ShowFullNitroPop(false);
    if (!AdManager::instance) return;
    // The hub may answer after this race is gone: the callback holds the controller weakly.
    AdManager::instance->ShowRewardVideoWithCallback([race = Ref<GameManager>(this)](bool rewarded) {
        GameManager* manager = race.get();
        if (!rewarded || !manager) return;
        manager->Take(RaceControl::FillNitro);
        manager->ShowFullNitroPop(false);
    });
}

void GameManager::showBossPopups() {
    auto boss = BossIndex(SelLevel);
    if (!boss) return;
    SetShown(BossPopupsParents, true);
    SetShown(std::array{Bpopup1, Bpopup2, Bpopup3, Bpopup4}[*boss], true);
}

void GameManager::CloseBossPopups() {
    for (const auto& popup : {Bpopup1, Bpopup2, Bpopup3, Bpopup4}) SetShown(popup, false);
    if (auto boss = BossIndex(SelLevel))
        SetShown(std::array{Ppopup1, Ppopup2, Ppopup3, Ppopup4}[*boss], true);
}

void GameManager::ClosePlyrPopups() {
    for (const auto& popup : {Ppopup1, Ppopup2, Ppopup3, Ppopup4}) SetShown(popup, false);
    SetShown(BossPopupsParents, false);
    Time::SetTimeScale(1);
}

void GameManager::Accelerate(float amount) {
    if (RaceStarted) return;
    Take(amount == 1 ? RaceControl::RevOn : RaceControl::RevOff);
}

void GameManager::RevBeforeLaunch() {
    if (RaceStarted || !BikeController) return;
    BikeController->accelFwd = Mathf::Lerp(BikeController->accelFwd, RevUp ? 1.0f : 0.0f, kRevLerp);
}

void GameManager::PrepareCountdownStep(int step) {
    BikeControl* bike = BikeController.get();
    if (!bike || bike->isAIBike) return;
    for (int k = 0; k < kCountdownSteps; ++k) {
        if (k < static_cast<int>(CounterNumerics.size())) SetShown(CounterNumerics[k], false);
        if (k < static_cast<int>(bike->Cameras.size())) SetShown(bike->Cameras[k], false);
    }
    if (step >= 0 && step < static_cast<int>(bike->Cameras.size())) SetShown(bike->Cameras[step], true);
}

std::uint64_t GameManager::LaunchStep() {
    return static_cast<std::uint64_t>(
        std::lround((kCountdownLead + kCountdownSteps * kCountdownStep) / Time::fixedDeltaTime()));
}

// The numerals and beeps; the launch itself is the fixed step's (Launch).
Routine GameManager::StartRace() {
    co_await WaitForSeconds{kCountdownLead};
    // New players are told how to launch until they have once made a good start.
    if (!GoodStartMade() && !Replaying()) SetShown(InstructionPanel, true);
    for (int k = 0; k < kCountdownSteps; ++k) {
        PrepareCountdownStep(k);
        if (k < static_cast<int>(CounterNumerics.size()) && CounterNumerics[k]) {
            CounterNumerics[k]->SetActive(true);
            PopInNumeral(*CounterNumerics[k]);
        } else {
            Log::Error("GameManager: level " + std::to_string(SelLevel) + " has no countdown numeral " +
                       std::to_string(k));
        }
        PlayOnOwnSource(BeepSound);
        if (k + 1 < kCountdownSteps) co_await WaitForSeconds{kCountdownStep};
    }
}

void GameManager::Launch() {
    constexpr int kLast = kCountdownSteps - 1;
    if (kLast < static_cast<int>(CounterNumerics.size())) SetShown(CounterNumerics[kLast], false);
    if (BikeControl* bike = BikeController.get();
        bike && !bike->isAIBike && kLast < static_cast<int>(bike->Cameras.size()))
        SetShown(bike->Cameras[kLast], false);

    RaceStarted = true;
    if (timeslip_) timeslip_->Launch();
    SetShown(InstructionPanel, false);
    SetShown(LaunchWindow, false);
    if (AccelButton) AccelButton->gameObject().SetActive(false);
    if (ShiftButton) ShiftButton->gameObject().SetActive(true);
    SetShown(NitroTank, true);
    if (BikeController) {
        BikeController->CheckStart();
        // The bike takes first gear with the signal: part of the launch, not a control.
        BikeController->ShiftUp();
    }
}

void GameManager::BikeStarted(ShiftType grade) {
    NoteStart(grade);
    bool gained = AnswerGrade(grade);
    ShowGreetTextStart(grade);
    if (gained && sound_) {
        sound_->Stop();
        sound_->Play();
    }
}

void GameManager::ShowGreetTextStart(ShiftType grade) {
    if (grade == ShiftType::PerfectShift) ++PerfectStrart;
    Greet(GreetTextStart, grade);
}

void GameManager::Greet(const std::vector<Ref<GameObject>>& panels, ShiftType grade) {
    auto index = static_cast<std::size_t>(grade);
    if (index >= panels.size() || !panels[index]) {
        Log::Error("GameManager: no greeting panel for grade " + std::to_string(index));
        return;
    }
    GameObject& panel = *panels[index];
    SlideInGreeting(panel);
    panel.SetActive(true);
    StartCoroutine(HideGreeting(panels[index]));
}

Routine GameManager::HideGreeting(Ref<GameObject> panel) {
    co_await WaitForSeconds{kGreetingSeconds};
    if (panel) panel->SetActive(false);
}

}  // namespace redline
