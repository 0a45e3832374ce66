#pragma once
// The game service's stand-in. An interactive sign-in asks the player in an overlay (accept or
// refuse); a silent one succeeds only when the player accepted once before, on this profile. The
// leaderboard and achievement screens are overlays listing what was reported to them. The grant,
// the scores and the achievements are kept in the profile ("GameService.Granted",
// "GameService.Scores", "GameService.Achievements"), so they survive restarts. Answers come after
// "gameservice.answer_seconds" of real time, on the main thread.
//
// Settings (Sandbox):
//   gameservice.signin          ask (default) | accept | refuse: how an interactive sign-in ends
//   gameservice.silent          granted (default: as the earlier grant says) | fails
//   gameservice.reports         succeed (default) | fail
//   gameservice.answer_seconds  0.3

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/real_time_calls.h"
#include "platform/gameservice/game_service_client.h"

namespace redline {

class GameObject;
class Text;

class GameServiceSandbox final : public EngineSystem, public GameServiceClient {
  public:
    static constexpr int kRowsShown = 8;

    [[nodiscard]] static GameServiceSandbox& Running();

    void Activate(bool debugLog) override;
    void SetDefaultLeaderboardForUI(const std::string& leaderboardId) override;
    [[nodiscard]] bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(bool silent, ResultCallback callback) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportProgress(const std::string& achievementId, double progress, ResultCallback callback) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback callback) override;

    // The player's answer in the sign-in overlay (its buttons do this).
    void Answer(bool accepted);

    // What the service holds for this profile.
    [[nodiscard]] static bool Granted();
    [[nodiscard]] static std::map<std::string, std::vector<std::int64_t>> Scores();
    [[nodiscard]] static std::map<std::string, double> Achievements();

    [[nodiscard]] bool activated() const { return activated_; }
    [[nodiscard]] const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }

    void OnInput() override;

  private:
    void After(std::function<void()> call);
    void Build();
    void ShowScreen(const std::string& title, const std::string& caption,
                    const std::vector<std::string>& rows);
    [[nodiscard]] bool Usable(const char* operation) const;
    void SignedIn(bool success);

    RealTimeCalls due_;
    bool activated_ = false;
    bool debugLog_ = false;
    bool signedIn_ = false;
    std::string defaultLeaderboard_;
    std::vector<ResultCallback> asking_;  // interactive sign-ins waiting for the player's answer
    double bannerEndsAt_ = 0;
    Ref<GameObject> root_, dialog_, screen_, banner_;
    Ref<Text> screenTitle_, screenCaption_;
    std::vector<Ref<Text>> rows_;
};

}  // namespace redline
