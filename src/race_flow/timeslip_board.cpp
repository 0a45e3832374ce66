/*
 * Writes one race's figures into the labels of a timeslip and closes the gap left by rows that the
 * race does not use. Show is the entry: it fills the two bikes' columns, calls ShowGhost and
 * StackRows, and settles the new-best line last. Put skips labels that are not set, so a page may
 * leave some out.
 */
#include "race_flow/timeslip_board.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race_flow/run_timer.h"
#include "race_flow/timeslip_text.h"

namespace redline {
namespace {

void Put(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void TimeslipBoard::Show(const RaceFigures& f, const std::optional<RaceFigures>& ghost) {
    namespace text = TimeslipText;
    Put(SlipReaction, text::Start(f.startGrade, f.startOffsetRPM));
    Put(OppSlipReaction, text::kNone);  // the opponent leaves on the signal ungraded
    // Each tuple pairs two label fields with the two times that go into them.
    for (auto [mine, theirs, player, opponent] :
         {std::tuple{&Slip18m, &OppSlip18m, f.player.sixtyFoot, f.opponent.sixtyFoot},
          std::tuple{&Slip201m, &OppSlip201m, f.player.eighthMile, f.opponent.eighthMile},
          std::tuple{&Slip402m, &OppSlip402m, f.player.quarterMile, f.opponent.quarterMile},
          std::tuple{&SlipElapsed, &OppSlipElapsed, f.player.elapsed, f.opponent.elapsed}}) {
        Put(*mine, text::Seconds(player));
        Put(*theirs, text::Seconds(opponent));
    }
    Put(SlipTrap201m, text::Speed(f.player.eighthTrap));
    Put(OppSlipTrap201m, text::Speed(f.opponent.eighthTrap));
    Put(SlipTrap402m, text::Speed(f.player.quarterTrap));
    Put(OppSlipTrap402m, text::Speed(f.opponent.quarterTrap));
    ShowGhost(ghost);
    Put(SlipMargin, text::Margin(f));
    Put(SlipShifts, text::Shifts(f.shifts));
    // More than 1 m past kEighthMile counts as a quarter mile, so a small rounding of the length
    // cannot bring the quarter rows in.
    StackRows(f.raceLength > RunTimer::kEighthMile + 1);
    const std::string best = text::NewBest(f);
    Put(SlipBest, best);
    if (SlipBest) SlipBest->gameObject().SetActive(!best.empty());
    shown_ = true;
}

void TimeslipBoard::ShowGhost(const std::optional<RaceFigures>& ghost) {
    namespace text = TimeslipText;
    auto put = [&](const Ref<Text>& label, const std::string& figure) { Put(label, ghost ? figure : ""); };
    // With no ghost, an empty RaceFigures lets the calls below run as usual; put then drops their
    // result and blanks the label, where a missing figure of a real ghost shows "-".
    const RaceFigures g = ghost.value_or(RaceFigures{});
    put(GhostSlipHeading, "GHOST");
    put(GhostSlipReaction, text::Start(g.startGrade, g.startOffsetRPM));
    put(GhostSlip18m, text::Seconds(g.player.sixtyFoot));
    put(GhostSlip201m, text::Seconds(g.player.eighthMile));
    put(GhostSlipTrap201m, text::Speed(g.player.eighthTrap));
    put(GhostSlip402m, text::Seconds(g.player.quarterMile));
    put(GhostSlipTrap402m, text::Speed(g.player.quarterTrap));
    put(GhostSlipElapsed, text::Seconds(g.player.elapsed));
}

void TimeslipBoard::StackRows(bool quarterMile) {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children())
        children.push_back(child->gameObject().GetComponent<RectTransform>());
    // Recorded on the first call, before anything moves. Later calls start from these places
    // again, so rises do not add up over repeated shows. A child without a RectTransform gets a
    // zero entry to keep the indices in step.
    if (built_.empty())
        for (RectTransform* rect : children) built_.push_back(rect ? rect->anchoredPosition() : Vector2{});
    float rise = 0;  // design units the rest moves up
    for (std::size_t i = 0; i < children.size() && i < built_.size(); ++i) {
        RectTransform* rect = children[i];
        if (!rect) continue;
        GameObject& row = rect->gameObject();
        const bool quarter =
            std::find(quarterRows.begin(), quarterRows.end(), Ref<GameObject>(&row)) != quarterRows.end();
        if (quarter) {
            // Only rows that show on a quarter mile; the new-best line shows itself.
            row.SetActive(quarterMile);
            // Two hidden rows of 30 units lift what follows them by 60. This needs the children in
            // top-to-bottom order.
            if (!quarterMile) rise += rect->rect().height;
        }
        rect->SetAnchoredPosition(built_[i] + Vector2{0, rise});
    }
}

void TimeslipBoard::Describe(nlohmann::json& f) const {
    f["shown"] = shown_;
}

}  // namespace redline
