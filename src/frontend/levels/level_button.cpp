/*
 * Ties a button to a level through the number in its object's name. Start parses and checks that
 * number, fills the labels and lifts the lock if the level is unlocked. A click checks the unlock
 * again, stores the choice and opens the bike page. LevelNum links the two steps, with 0 marking a
 * button that has no usable level.
 */
#include "frontend/levels/level_button.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "frontend/levels/level_selection.h"
#include "frontend/menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "race/content/bike_content.h"
#include "race_flow/best_times.h"
#include "race_flow/content/level_content.h"

namespace redline {

// Looks at no more than two characters after the prefix, whose own text is not compared. "Level
// (12)" gives "12"; "Level (7)" gives "7)", which is cut to "7".
std::optional<int> LevelButton::ParseLevelNumber(std::string_view objectName) {
    constexpr std::size_t kPrefix = 7;  // "Level ("
    if (objectName.size() <= kPrefix) return std::nullopt;
    std::string_view digits = objectName.substr(kPrefix, 2);
    if (std::size_t close = digits.find(')'); close != std::string_view::npos) digits = digits.substr(0, 1);
    // from_chars takes a minus sign, which is no digit: "Level (-5)" names no level.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    int number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing must use up all the characters: "4x" stops at the x and is rejected instead of being
    // read as 4.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

void LevelButton::Start() {
    Log::Debug("Levelstr" + std::to_string(Prefs::GetInt("LevelsUnlocked", 0)));
    int unlocked = LevelSelection::ReadUnlockedLevels();
    std::optional<int> number = ParseLevelNumber(gameObject().name);
    if (!number || *number < 1 || *number > LevelContent::Count()) {
        // Such a button stays locked: a race of level 0 or 45 has no record to run.
        Log::Error("------- level button \"" + gameObject().name + "\" names no level from 1 to " +
                   std::to_string(LevelContent::Count()));
        // Zero makes OnPointerClick ignore the button.
        LevelNum = 0;
        return;
    }
    LevelNum = *number;
    if (LevelText) LevelText->text = std::to_string(LevelNum);
    // A locked level already has its number on the label by now, but its lock and best-time text
    // are left as they were.
    if (unlocked < LevelNum) return;
    SetShown(Lock, false);
    if (BestText) {
        std::optional<float> best = BestTimes::OfLevel(LevelNum, BikeContent::PlayerCount());
        BestText->text = best ? BestTimes::Label(*best) : "no time yet";
    }
}

void LevelButton::OnPointerClick() {
    // The unlocked count is read again at the click, so the check does not depend on what Start
    // saw.
    if (LevelNum < 1 || LevelSelection::ReadUnlockedLevels() < LevelNum) return;
    {
        // Level and theme are written in one transaction, so a new level is not stored beside the
        // theme of an earlier choice.
        Prefs::Transaction choice;
        Prefs::SetInt("SelectedLevel", LevelNum);
        Prefs::SetInt("SelectedTheme", ThemeToLoad);
    }
    // The page opens after the transaction's block has ended, so it finds the new level already
    // chosen.
    if (MenuManager::instance) MenuManager::instance->ShowMenu(static_cast<int>(Menu::BikeSelection));
}

void LevelButton::Describe(nlohmann::json& f) const {
    f["LevelNum"] = LevelNum;
    // Reports the state of the lock object itself, not the unlocked count; a button without a lock
    // object reads as not locked.
    f["locked"] = Lock && Lock->activeSelf();
}

}  // namespace redline
