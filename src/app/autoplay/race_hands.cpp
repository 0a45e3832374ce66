/*
 * Answers, from which panels are active and whether game time is running, what the hands must deal
 * with before the launch and when the help holds the race; it keeps no state.
 */
#include "app/autoplay/race_hands.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "race_flow/game_manager.h"

namespace redline {
namespace {

bool Shown(const Ref<GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

// Names one closer per call, nitro panel first, so stacked pop-ups are closed over successive
// calls.
std::optional<std::string_view> RaceHands::PopUpCloser(const GameManager& race) {
    if (Shown(race.FullNitroPanel)) return "ShowFullNitroPop(false)";
    for (const Ref<GameObject>& boss : {race.Bpopup1, race.Bpopup2, race.Bpopup3, race.Bpopup4})
        if (Shown(boss)) return "CloseBossPopups()";
    for (const Ref<GameObject>& player : {race.Ppopup1, race.Ppopup2, race.Ppopup3, race.Ppopup4})
        if (Shown(player)) return "ClosePlyrPopups()";
    return std::nullopt;
}

bool RaceHands::HelpWaits(const GameManager& race) {
    return Time::timeScale() == 0 && Shown(race.HelpPanel);
}

// Stopped game time rules this out even with the numeral shown.
bool RaceHands::LastNumeralUp(const GameManager& race) {
    const std::vector<Ref<GameObject>>& numerals = race.CounterNumerics;
    return Time::timeScale() != 0 && numerals.size() >= 3 && Shown(numerals[2]);
}

}  // namespace redline
