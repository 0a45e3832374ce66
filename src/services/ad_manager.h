#pragma once
// The service hub's interface, as far as the pages that call it need it. The hub itself (adverts,
// prompts, rewards, its persistent object) is not built yet: this header declares only `instance`
// and the operations called so far, so that callers compile and test against a stand-in. Whoever
// builds the hub turns this into the real component and keeps these names and signatures.

#include <functional>

#include "platform/engine/component.h"

namespace redline {

class AdManager : public Component {
public:
    enum class PageType : int { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
    // Called with true when the video earned its reward.
    using RewardVideoCallback = std::function<void(bool rewarded)>;

    // The hub; null when the game runs without it (a scene started on its own).
    inline static AdManager* instance = nullptr;

    // Each page reports itself once when it opens.
    virtual void RunActions(PageType CurrentPage, int LvlNo, int score) = 0;
    // The outcome goes to the callback; it may come after the asking page is gone.
    virtual void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) = 0;
    // The menu's more-games, leaderboard and achievement buttons.
    virtual void ShowMoreGames() = 0;
    virtual void ShowLeaderBoards() = 0;
    virtual void ShowAchievements() = 0;

protected:
    AdManager() = default;
};

}  // namespace redline
