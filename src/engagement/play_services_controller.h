#pragma once
// The game service: signs the player in (interactively until the first success, silently on later
// launches, once per run from the main menu), shows its leaderboard and achievement screens or,
// signed out, asks to sign in instead, submits the level-complete score to the one leaderboard and
// unlocks the achievement listed for a completed level. What is reported while signed out is
// dropped.

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace redline {

class GameServiceClient;

class PlayServicesController : public Component {
  public:
    static constexpr int kSlots = 10;

    inline static PlayServicesController* instance = nullptr;
    // Level numbers; the level at position i unlocks the achievement in slot i (at most 10).
    std::vector<int> UnlockAchievementsInLvls;
    std::array<std::string, kSlots> AchievementIds;  // filled at start
    bool IsCheckedSignIn = false;

    // Build values: the leaderboard and the five achievements (slots 0 to 4; 5 to 9 repeat slot 0).
    std::string LeaderboardId;
    std::vector<std::string> Achievements;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int LvlNo);
    void SubmitScoreToLB(int score);

    PlayServicesController() = default;
    PlayServicesController(const PlayServicesController&) = default;

  private:
    void SignInWith(bool silent);
    // Opens a screen of the service when signed in; otherwise starts a sign-in.
    void ShowScreen(const char* calledLine, void (GameServiceClient::*show)(), const char* signedOutLine);
};

}  // namespace redline
