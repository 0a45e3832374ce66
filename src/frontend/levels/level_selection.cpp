/*
 * Shows the level page one set at a time. Awake reads the open-level count, picks the set that
 * holds the highest open level and decides whether the tutorial object shows; the paging buttons
 * then move SetIndex through UpdateSetIndex, which redraws through UpdateCurrentSet.
 */
#include "frontend/levels/level_selection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "frontend/menu/profile_numbers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "race_flow/content/level_content.h"
#include "services/ad_manager.h"

namespace redline {

int LevelSelection::AllWon() {
    return LevelContent::Count() + 1;
}

int LevelSelection::SetCount(int levels) {
    // Rounds up, so a partly filled set counts: 30 levels give 34 / 5 = 6 sets, 31 give 35 / 5 =
    // 7.
    return (levels + kLevelsPerSet - 1) / kLevelsPerSet;
}

int LevelSelection::ReadUnlockedLevels() {
    // The write matters beyond this page: LsStartingPopUps reads the same key with default 0 and
    // starts its first chain at 1.
    if (!Prefs::HasKey("LevelsUnlocked")) Prefs::SetInt("LevelsUnlocked", 1);
    return ProfileNumbers::ReadClamped("LevelsUnlocked", 0, 0, AllWon());
}

void LevelSelection::Awake() {
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LvlSelection, 1, 0);
    instance = this;
    unlockedLevels = ReadUnlockedLevels();
    // 0 open levels counts as the first set, and everything won as the last.
    SetIndex = std::clamp((unlockedLevels - 1) / kLevelsPerSet, 0, LastSet());
    UpdateCurrentSet();
    if (!Prefs::HasKey("gamestarted") || unlockedLevels == 2 || unlockedLevels == 4)
        SetShown(StartingPopUps, true);
    // Comes after the check above so that it wins: with the last level open the tutorial stays
    // hidden, even without "gamestarted".
    if (unlockedLevels == LevelContent::Count()) SetShown(StartingPopUps, false);
}

void LevelSelection::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int LevelSelection::LastSet() const {
    return std::max(0, static_cast<int>(LevelSets.size()) - 1);
}

void LevelSelection::UpdateCurrentSet() {
    // Buttons are turned on here but not off, so a caller that changes the set hides both first.
    if (SetIndex < LastSet()) SetShown(NextBtn, true);
    if (SetIndex > 0) SetShown(PrevBtn, true);
    for (const auto& set : LevelSets) SetShown(set, false);
    if (static_cast<std::size_t>(SetIndex) < LevelSets.size())
        SetShown(LevelSets[static_cast<std::size_t>(SetIndex)], true);
}

void LevelSelection::UpdateSetIndex(int i) {
    SetShown(NextBtn, false);
    SetShown(PrevBtn, false);
    SetIndex = std::clamp(SetIndex + i, 0, LastSet());
    UpdateCurrentSet();
}

void LevelSelection::Describe(nlohmann::json& f) const {
    f["SetIndex"] = SetIndex;
    f["unlockedLevels"] = unlockedLevels;
}

}  // namespace redline
