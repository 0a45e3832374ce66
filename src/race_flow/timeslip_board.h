#pragma once
// A timeslip on a page: the player's and the opponent's figures side by side (and, where the page
// has room, those of the best run the ghost rode), the margin, the player's start and shifts, and
// a new best. The race's win and lose pages and the result page
// each carry one. The quarter-mile rows show only on a quarter-mile race; without them, what lies
// below closes up (the board's children are stacked top to bottom).

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "race_flow/race_figures.h"

namespace redline {

class GameObject;
class Text;

class TimeslipBoard : public Component {
  public:
    // ---- set up in the scene ----
    Ref<Text> SlipReaction, Slip18m, Slip201m, SlipTrap201m, Slip402m, SlipTrap402m, SlipElapsed;
    Ref<Text> OppSlipReaction, OppSlip18m, OppSlip201m, OppSlipTrap201m, OppSlip402m, OppSlipTrap402m,
        OppSlipElapsed;
    // The ghost's column: blank when the race had no ghost.
    Ref<Text> GhostSlipHeading, GhostSlipReaction, GhostSlip18m, GhostSlip201m, GhostSlipTrap201m,
        GhostSlip402m, GhostSlipTrap402m, GhostSlipElapsed;
    Ref<Text> SlipMargin;
    Ref<Text> SlipShifts;
    Ref<Text> SlipBest;                        // the new-best line, hidden when there is none
    std::vector<Ref<GameObject>> quarterRows;  // shown on a quarter-mile race only

    TimeslipBoard() = default;
    TimeslipBoard(const TimeslipBoard&) = default;

    void Show(const RaceFigures& figures, const std::optional<RaceFigures>& ghost = std::nullopt);
    void Describe(nlohmann::json& fields) const override;

  private:
    void ShowGhost(const std::optional<RaceFigures>& ghost);
    void StackRows(bool quarterMile);

    std::vector<Vector2> built_;  // where each child was placed, in child order
    bool shown_ = false;
};

}  // namespace redline
