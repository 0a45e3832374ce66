/*
 * Turns the figures of the last race into the result page and, for a win, into coins. Start copies
 * the figures from the session, limits the level number, draws what both outcomes share, then
 * shows the lose panel or runs PayWin; the ad reports and Describe read that same copy later.
 * Coins and the newly opened level go to Prefs in one transaction. Across a scene change,
 * session->lastRacePaid carries the fact of payment from Replay to the next PayWin. The menu
 * buttons write the wanted page to the session and then load the menu scene.
 */
#include "frontend/results/results.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "frontend/menu/profile_numbers.h"
#include "frontend/results/coin_sum.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "race_flow/replay_watch.h"
#include "race_flow/timeslip_board.h"
#include "services/ad_manager.h"

namespace redline {
namespace {

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// A 1-based number that indexes a list of `count` entries, limited to it with a log line.
int WithinList(int number, std::size_t count, const char* what) {
    // At least 1 even for an empty list, because std::clamp needs its low bound not to exceed its
    // high one. The result is then 1 with nothing to index, so callers test for an empty list
    // themselves, as ShowCommon and LevelReward do.
    int last = std::max(1, static_cast<int>(count));
    int limited = std::clamp(number, 1, last);
    if (limited != number)
        Log::Error("------- Results: " + std::string(what) + " " + std::to_string(number) +
                   " is outside 1.." + std::to_string(last) + ", using " + std::to_string(limited));
    return limited;
}

}  // namespace

void Results::Start() {
    // A controller still alive (the result page shown over its race) has the freshest figures.
    if (GameManager::instance) GameManager::instance->PublishFigures();
    // A copy, taken after the publishing above. Limiting SelLevel below changes this page's
    // figures and leaves session->lastRace as it was.
    race = session->lastRace;
    // With 10 rewards, level 12 becomes 10 and level 0 becomes 1, so LevelReward can index with
    // `level - 1`.
    race.SelLevel = WithinList(race.SelLevel, RewardMoney.size(), "SelLevel");
    quickRace = session->Quickrace;

    // Has to run before PayWin: it hides playerEffect, which PayWin shows again for a win.
    ShowCommon();
    if (Timeslip) Timeslip->Show(race, session->ghostRace);
    if (!race.LevelCompleted) {
        Invoke("LFshowAd", 0, [this] { LFshowAd(); });
        SetShown(LFPanel, true);
    } else {
        PayWin();
    }
    // Read after PayWin, so a win shows the balance with its pay included; a loss shows it
    // unchanged.
    SetLabel(TotalText, std::to_string(ProfileNumbers::Money()));
}

void Results::ShowCommon() {
    SetShown(playerEffect, false);
    SetShown(OppEffect, false);
    if (CarSprite) Tween::MoveX(*CarSprite, kCarSpriteEndX, kCarSpriteSeconds).SetEase(Ease::Linear);
    SetLabel(PlayerName, Prefs::HasKey("PlayerName") ? Prefs::GetString("PlayerName") : "Player");

    // Rebuilt from the scene's children; their order is the bike order that SelBike counts in.
    PlayerImgs.clear();
    if (PlayerCarsParent)
        for (Transform* child : PlayerCarsParent->transform().children())
            PlayerImgs.emplace_back(&child->gameObject());
    for (const auto& picture : PlayerImgs) SetShown(picture, false);
    // Bike 3 shows PlayerImgs[2]. The limited number is used for the picture alone; race.SelBike
    // keeps its value and Describe reports it as it came.
    if (!PlayerImgs.empty())
        SetShown(PlayerImgs[WithinList(race.SelBike, PlayerImgs.size(), "SelBike") - 1], true);
}

void Results::PayWin() {
    SetShown(playerEffect, true);
    Log::Debug("LevelCompleted");
    Invoke("LCshowAd", 0, [this] { LCshowAd(); });
    SetShown(LCPanel, true);

    // Three perfect shifts give 3 × 100 = 300 and one perfect start 100, so the bonus below is
    // 400. A negative count adds nothing.
    int shiftBonus = CoinSum::Times(race.PerfectShifts, kPerfectBonus, "PerfectShifts bonus");
    int startBonus = CoinSum::Times(race.PerfectStrart, kPerfectBonus, "PerfectStrart bonus");
    SetLabel(PerfetShift, std::to_string(shiftBonus));
    SetLabel(PerfectStart, std::to_string(startBonus));
    int bonus = CoinSum::Add(shiftBonus, startBonus, "bonus");

    int reward = quickRace ? kQuickRacePay : LevelReward(race.SelLevel);
    // The labels are filled before the early return below, so a page reached again after watching
    // the race still shows what the win was worth. The exchange also clears the flag, so it holds
    // back one payment and no later one.
    SetLabel(RewardText, std::to_string(reward));
    // Back from watching the race again: it was paid the first time.
    if (std::exchange(session->lastRacePaid, false)) return;
    int total = 0;
    {
        // The pay and the next level's opening are one change: paid without the level opened, a
        // replay of the same level would pay again.
        Prefs::Transaction payout;
        // The race pay is summed first, then added to the balance, each sum with its own limit:
        // 2147483000 held plus 1400 earned stores 2147483647 instead of overflowing.
        total = CoinSum::Add(ProfileNumbers::Money(), CoinSum::Add(bonus, reward, "race pay"), "TotalMoney");
        Prefs::SetInt("TotalMoney", total);

        if (!quickRace) {
            int level = race.SelLevel;
            // The upper limit is one past the last level, which stands for all levels won: winning
            // level 10 of 10 stores 11, and a SelLevel limited to 10 can't equal that again.
            int unlocked =
                ProfileNumbers::ReadClamped("LevelsUnlocked", 0, 0, static_cast<int>(RewardMoney.size()) + 1);
            // Only a win of the highest open level opens the next one.
            if (level == unlocked) Prefs::SetInt("LevelsUnlocked", level + 1);
        }
    }
    Log::Debug("TotalMoney" + std::to_string(total));
}

// Expects a level already limited to the list, as Start does. With an empty list the level part is
// 0 and PayWin still pays the bonus.
int Results::LevelReward(int level) const {
    if (RewardMoney.empty()) {
        Log::Error("------- Results: no level rewards set up, paying none");
        return 0;
    }
    return RewardMoney[level - 1];
}

// Runs through Invoke after PayWin has stored the total, so the reported balance includes this
// win's pay.
void Results::LCshowAd() {
    if (!AdManager::instance) return;
    AdManager::instance->RunActions(AdManager::PageType::LC, race.SelLevel, ProfileNumbers::Money());
    // A win shows the maker's next game beside the panel.
    AdManager::instance->ShowLCMoreGames();
}

void Results::LFshowAd() {
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LF, 0, 0);
}

// The page is written before the load is requested, into the session rather than this component,
// which belongs to the scene being left.
void Results::OpenMenu(Menu page) {
    session->DefaultMenu = page;
    SceneManager::LoadScene("Menu");
}

void Results::Retry() {
    OpenMenu(Menu::LevelSelection);
}
void Results::Next() {
    OpenMenu(session->Quickrace ? Menu::MainMenu : Menu::LevelSelection);
}
void Results::Home() {
    OpenMenu(Menu::MainMenu);
}

void Results::Replay() {
    const Scene* here = SceneManager::GetActiveScene();
    // Without a recording or an active scene the button does nothing; the scene's name is handed
    // on as the place to come back to.
    if (!session->lastReplay || !here) return;
    // Marks a win as paid before leaving, for PayWin to find on return. A lost race leaves the
    // flag false, as it had no pay.
    session->lastRacePaid = race.LevelCompleted;
    SceneManager::LoadScene(PrepareToWatch(*session, session->lastReplay, here->name()));
}

void Results::MoreGames() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void Results::Describe(nlohmann::json& f) const {
    f["SelLevel"] = race.SelLevel;
    f["SelBike"] = race.SelBike;
    f["LevelCompleted"] = race.LevelCompleted;
    f["PerfectShifts"] = race.PerfectShifts;
    f["PerfectStrart"] = race.PerfectStrart;
    f["Quickrace"] = quickRace;
}

}  // namespace redline
