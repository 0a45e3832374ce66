#pragma once
// The online game service's client as the game sees it: the eight operations the game relies on.
// Results come through the callbacks, later, on the main thread. The service cannot exist on this
// machine; Current() is the sandbox stand-in of game_service_sandbox.h.

#include <cstdint>
#include <functional>
#include <string>

namespace redline {

class GameServiceClient {
  public:
    using ResultCallback = std::function<void(bool success)>;

    virtual ~GameServiceClient() = default;

    // The running engine's client.
    [[nodiscard]] static GameServiceClient& Current();

    // 1. The default configuration (no optional features), the client's debug log on, initialised
    // and made the game's active social platform.
    virtual void Activate(bool debugLog) = 0;
    // 2. The leaderboard the leaderboard screen opens on.
    virtual void SetDefaultLeaderboardForUI(const std::string& leaderboardId) = 0;
    // 3.
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;
    // 4. Silent: no interface, fails unless the player granted access before. Interactive: may ask.
    virtual void Authenticate(bool silent, ResultCallback callback) = 0;
    // 5. 6.
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    // 7. Progress 100.0 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                ResultCallback callback) = 0;
    // 8.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             ResultCallback callback) = 0;
};

}  // namespace redline
