// The finish sequence, the pause page, the first-race help, the side panels and the ways out of
// the race. Every way out of a frozen state, and every scene exit but GotoLevelComplet, sets the
// time scale back to 1.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "race/camera/camera_manager.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"

namespace redline {
namespace {

constexpr float kResultDelay = 1.5f;    // s of game time from the finish to the result scene
constexpr float kFinishSettle = 0.15f;  // s before time is set back to normal
constexpr float kPageDelay = 0.5f;      // s from then to the win or lose page

}  // namespace

void GameManager::FinishSlowMotionEffect() {
    // The line is crossed once; a second report (another collider of the bike) changes nothing.
    if (finishing_) return;
    finishing_ = true;
    StartCoroutine(FinishSequence());
}

Routine GameManager::FinishSequence() {
    // A watched race has no pages of its own: its viewer shows the finish.
    if (Replaying()) co_return;
    Log::Debug("Play You Win Sound Here");
    Invoke("GoToResult", kResultDelay, [this] { GoToResult(); });
    co_await WaitForSeconds{kFinishSettle};
    Time::SetTimeScale(1);
    if (LevelCompleted && CameraManager::instance && CameraManager::instance->Particles)
        CameraManager::instance->Particles->SetActive(true);
    co_await WaitForSeconds{kPageDelay};
    KeepBestTime();
    if (LevelCompleted) {
        if (youWinSound) PlayOnOwnSource(youWinSound);
        SetShown(Winpage, true);
    } else {
        SetShown(LosePage, true);
    }
    pageShown_ = true;
    ShowTimeslip();
}

void GameManager::GoToResult() {
    Time::SetTimeScale(1);
    PublishFigures();
    KeepReplay();
    SceneManager::LoadScene("Result");
}

void GameManager::GotoLevelComplet() {
    PublishFigures();
    KeepReplay();
    SceneManager::LoadScene("Result");
}

void GameManager::PauseGame(bool pause) {
    if (pause) Log::Debug("Paused");
    SetShown(PausePanel, pause);
    Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameManager::Restart() {
    Time::SetTimeScale(1);
    if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->name());
}

void GameManager::GotoMenu() {
    Time::SetTimeScale(1);
    session->DefaultMenu = Menu::MainMenu;
    SceneManager::LoadScene("Menu");
}

void GameManager::CrossedFinish(bool isAIBike) {
    if (!isAIBike) {
        if (!LevelFailed) LevelCompleted = true;
        FinishSlowMotionEffect();
    } else if (!LevelCompleted) {
        Log::Debug("levelfail");
        LevelFailed = true;
    }
}

void GameManager::ShiftHelpMoment() {
    // The first shift of the first race with the first bike is taught at the perfect moment; a
    // watched race has nobody to teach.
    if (Replaying()) return;
    if (SelLevel == 1 && SelBike == 1 && !HelpShown) ShowHelp(true);
}

void GameManager::ShowHelp(bool show) {
    if (show) {
        SetShiftTouchable(true);
        HelpShown = true;
        Time::SetTimeScale(0);
    } else {
        Time::SetTimeScale(1);
    }
    SetShown(HelpPanel, show);
    SetShown(HelpHighlighter, show);
}

// Touch covers the button's hit area and its use, so a key bound to it is refused as a tap is.
void GameManager::SetShiftTouchable(bool touchable) {
    if (!ShiftButton) return;
    ShiftButton->raycastTarget = touchable;
    for (Button* button : ShiftButton->gameObject().GetComponentsInChildren<Button>(true))
        button->interactable = touchable;
}

void GameManager::CloseInstruction() {
    Time::SetTimeScale(1);
    SetShown(InstructionPanel, false);
}

void GameManager::CloseupdatePanel(bool close) {
    Time::SetTimeScale(1);
    if (close) {
        SetShown(updateReminderPop, false);
    } else {
        session->DefaultMenu = Menu::Store;
        SceneManager::LoadScene("Menu");
    }
}

void GameManager::RespawnNow() {
    Time::SetTimeScale(1);
}

}  // namespace redline
