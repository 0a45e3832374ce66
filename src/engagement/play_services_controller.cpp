/*
 * Connects the game to the game service: sign-in, the two service screens, achievements and
 * scores. Start activates the client and fills the slots that Check_UnlockAchievement later reads.
 * CheckAutoSignIn and SignIn both go through SignInWith, whose answer arrives in SignInCallback;
 * that stores the success which lets later launches sign in silently. The screens and reports each
 * ask the client whether the player is signed in, and keep no copy of that state.
 */
#include "engagement/play_services_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/gameservice/game_service_client.h"
#include "platform/store/prefs.h"

namespace redline {
namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void PlayServicesController::Awake() {
    instance = this;
    // Allows one automatic attempt for each time the component wakes.
    IsCheckedSignIn = false;
}

void PlayServicesController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayServicesController::Start() {
    GameServiceClient& client = GameServiceClient::Current();
    client.Activate(true);
    client.SetDefaultLeaderboardForUI(LeaderboardId);
    Log::Debug(std::string("---------- play services authenticated=") + TrueFalse(client.IsAuthenticated()));
    // Five achievements fill slots 0 to 4; the later slots hold the first one again.
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::size_t from = slot < 5 ? static_cast<std::size_t>(slot) : 0;
        // With only three achievements, slots 3 and 4 stay empty, while 5 to 9 still repeat the
        // first.
        AchievementIds[slot] = from < Achievements.size() ? Achievements[from] : std::string();
    }
}

void PlayServicesController::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    // The stored flag is text, and an absent one counts as "false", so a first launch takes the
    // interactive way.
    if (Prefs::GetString("IsGoogleAuthenticate", "false") == "false") {
        SignIn();
    } else {
        Log::Debug("------------ Google Authenticating in background");
        SignInWith(true);
    }
    // Set without waiting for the answer: a refused sign-in is not tried again by this method,
    // though SignIn still can.
    IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
    if (GameServiceClient::Current().IsAuthenticated()) return;
    SignInWith(false);
}

void PlayServicesController::SignInWith(bool silent) {
    GameServiceClient::Current().Authenticate(silent,
                                              [self = Ref<PlayServicesController>(this)](bool success) {
                                                  // The service may answer after this component is
                                                  // destroyed; the Ref then gives null and the answer
                                                  // is dropped.
                                                  if (PlayServicesController* c = self.get())
                                                      c->SignInCallback(success);
                                              });
}

void PlayServicesController::SignInCallback(bool success) {
    if (success) {
        Log::Debug(" Signed in!");
        Prefs::SetString("IsGoogleAuthenticate", "true");
    } else {
        // The stored flag is left as it was. After one success, a failed silent attempt does not
        // bring back the interactive prompt at the next launch.
        Log::Debug("------- play services: sign-in failed or refused");
    }
}

void PlayServicesController::ShowScreen(const char* calledLine, void (GameServiceClient::*show)(),
                                        const char* signedOutLine) {
    Log::Debug(calledLine);
    GameServiceClient& client = GameServiceClient::Current();
    if (client.IsAuthenticated()) {
        (client.*show)();
        return;
    }
    // The sign-in is only started here, and its callback opens no screen, so the player has to ask
    // for the screen again afterwards.
    SignIn();
    Log::Debug(signedOutLine);
}

void PlayServicesController::ShowLeaderBoards() {
    ShowScreen("ShowLeaderBoards called", &GameServiceClient::ShowLeaderboardUI,
               "Cannot show leaderboard: not authenticated");
}

void PlayServicesController::ShowAchievements() {
    ShowScreen("ShowAchievements called", &GameServiceClient::ShowAchievementsUI,
               "Cannot show Achievements, not logged in");
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
    Log::Debug("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
    // The position in the list selects the slot: with levels {5, 10, 20}, level 10 is at index 1
    // and unlocks AchievementIds[1]. A level listed twice uses its first position.
    auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (it == UnlockAchievementsInLvls.end()) return;
    const auto index = static_cast<int>(it - UnlockAchievementsInLvls.begin());
    Log::Debug("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(index));
    if (!GameServiceClient::Current().IsAuthenticated()) return;
    // The list is authored with at most one level per slot; a longer one reaches no achievement.
    if (index >= kSlots) return;
    // 100.0 reports the achievement as complete in one step, with no partial progress.
    GameServiceClient::Current().ReportProgress(AchievementIds[index], 100.0, [](bool success) {
        Log::Debug(std::string("Achievement unlocked ") + TrueFalse(success));
    });
}

void PlayServicesController::SubmitScoreToLB(int score) {
    if (!GameServiceClient::Current().IsAuthenticated()) return;
    GameServiceClient::Current().ReportScore(
        static_cast<std::int64_t>(score), LeaderboardId,
        [](bool success) { Log::Debug(std::string("Score submitted to LB ") + TrueFalse(success)); });
}

void PlayServicesController::Describe(nlohmann::json& f) const {
    f["IsCheckedSignIn"] = IsCheckedSignIn;
    f["authenticated"] = GameServiceClient::Current().IsAuthenticated();
    f["UnlockAchievementsInLvls"] = UnlockAchievementsInLvls;
    f["AchievementIds"] = AchievementIds;
}

}  // namespace redline
