#pragma once
// The result page that follows every race: shows the win or lose panel, pays the coins of a win
// (the level's reward or the quick-race pay, plus 100 per perfect shift and perfect start), opens
// the next level after a win of the highest open one, reports the page to the service hub, and
// offers the ways back to the menu. All payout and unlocking happens once, when the page starts.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "race_flow/race_session.h"

namespace redline {

class GameObject;
class Text;
class TimeslipBoard;
struct RaceSession;

class Results : public Component {
  public:
    // Coins of a quick race, whatever level was drawn.
    static constexpr int kQuickRacePay = 500;
    // Coins per perfect shift and per perfect start.
    static constexpr int kPerfectBonus = 100;
    // Where the picture that drives across the page ends (canvas x) and how long it takes (s).
    static constexpr float kCarSpriteEndX = 2000;
    static constexpr float kCarSpriteSeconds = 2.5f;

    // ---- set up in the scene ----
    RaceSession* session = nullptr;  // the run's session (required): the last race, the next page
    Ref<Text> PlayerName;
    Ref<GameObject> LCPanel;           // win panel
    Ref<GameObject> LFPanel;           // lose panel
    Ref<GameObject> PlayerCarsParent;  // one picture per bike, in bike order
    std::vector<int> RewardMoney;      // coins for winning level n at n - 1
    Ref<Text> RewardText;
    Ref<Text> PerfetShift;
    Ref<Text> PerfectStart;
    Ref<Text> TotalText;
    Ref<GameObject> playerEffect;
    Ref<GameObject> OppEffect;
    Ref<GameObject> CarSprite;
    Ref<TimeslipBoard> Timeslip;  // both bikes' figures of the race

    // ---- run time ----
    std::vector<Ref<GameObject>> PlayerImgs;  // the children of PlayerCarsParent (models), taken at start
    RaceFigures race;                         // the figures of the race just run
    bool quickRace = false;                   // the menu's quick-race flag at start

    void Start() override;
    void Describe(nlohmann::json& fields) const override;

    // Reports to the hub, run right after the start.
    void LCshowAd();
    void LFshowAd();

    // Buttons "Retry()", "Next()", "Home()", "Replay()", "MoreGames()". Replay watches the race
    // again (ReplayViewer) and comes back to this page, which pays nothing the second time.
    void Retry();
    void Replay();
    void Next();
    void Home();
    void MoreGames();

  private:
    void OpenMenu(Menu page);
    void ShowCommon();
    void PayWin();
    [[nodiscard]] int LevelReward(int level) const;
};

}  // namespace redline
