/*
 * Lays out the timeslip, a table comparing the player's figures with the opponent's and, on
 * request, a ghost's. ColumnsFor turns the width into column centres, and BuildTimeslipBoard works
 * downwards with a running y, creating the heading, seven figure rows, the margin, the shifts and
 * the best line. Each text is stored in a TimeslipBoard field, with a placeholder or nothing in it
 * until it is filled.
 */
#include "scenes/timeslip_view.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "race_flow/timeslip_board.h"
#include "scenes/menu/menu_widgets.h"

namespace redline {

using namespace MenuWidgets;

namespace {

struct Columns {
    float caption, mine, theirs, ghost;  // centres, from the board's centre
    float captionWidth, valueWidth;
};

// The caption takes 22% of the width with a ghost column or 30% without, and the value columns
// share the rest equally. For 540 with a ghost, the caption is 118.8 wide and each value 140.4,
// with centres at -210.6, -81, 59.4 and 199.8; the last column ends at 270, the board's edge.
// Without a ghost, the ghost centre falls outside the board and must not be used.
Columns ColumnsFor(float width, bool ghost) {
    const float captionWidth = width * (ghost ? 0.22f : 0.30f),
                valueWidth = (width - captionWidth) / (ghost ? 3 : 2);
    const float first = -width / 2 + captionWidth + valueWidth / 2;
    return {-width / 2 + captionWidth / 2, first,        first + valueWidth,
            first + 2 * valueWidth,        captionWidth, valueWidth};
}

constexpr Color kGhost{0.55f, 0.85f, 1.0f, 1};

}  // namespace

TimeslipBoard& BuildTimeslipBoard(Transform& parent, const TimeslipLayout& l) {
    const int rows = 8;  // heading and seven figures
    // The six extra row heights hold the lines below the table. At a row height of 23 the board is
    // 322 high, and its last line ends 13.2 of the 14 rows down.
    const float height = l.rowHeight * (rows + 6);
    GameObject& root = Node(parent, "Timeslip", l.position, {l.width, height});
    auto& board = root.AddComponent<TimeslipBoard>();
    Transform& t = root.transform();
    const Columns c = ColumnsFor(l.width, l.ghostColumn);
    // Through the table, y is the centre of the next line, so it starts half a row below the top
    // edge.
    float y = height / 2 - l.rowHeight / 2;
    const int font = l.fontSize;

    // Adds one line and moves y down, so the order of the calls is the order on the board. The
    // name also labels the texts: "Slip18m" gives "Slip18mRow", "OppSlip18m" and "GhostSlip18m".
    // The ghost pointer is written just when the layout has that column; otherwise the board's
    // ghost fields stay as they were.
    auto row = [&](const char* name, const char* caption, Ref<Text>* mine, Ref<Text>* theirs,
                   Ref<Text>* ghost, bool quarterMile = false) {
        GameObject& line = Node(t, std::string(name) + "Row", {0, y}, {l.width, l.rowHeight});
        Transform& r = line.transform();
        Label(r, "Caption", caption, {c.caption - 0, 0}, {c.captionWidth, l.rowHeight}, font - 2, kDimText,
              TextAnchor::MiddleLeft);
        *mine = Label(r, name, "-", {c.mine, 0}, {c.valueWidth, l.rowHeight}, font, kText,
                      TextAnchor::MiddleRight, true);
        if (theirs)
            *theirs = Label(r, std::string("Opp") + name, "-", {c.theirs, 0}, {c.valueWidth, l.rowHeight},
                            font, kDimText, TextAnchor::MiddleRight);
        // Ghost figures start empty, not with a dash, so the column looks blank until there is
        // something to show.
        if (l.ghostColumn)
            *ghost = Label(r, std::string("Ghost") + name, "", {c.ghost, 0}, {c.valueWidth, l.rowHeight},
                           font, kGhost, TextAnchor::MiddleRight);
        // Collects the whole line, caption included, so the 402 M rows can be handled as a unit.
        if (quarterMile) board.quarterRows.emplace_back(&line);
        y -= l.rowHeight;
    };

    GameObject& heading = Node(t, "HeadingRow", {0, y}, {l.width, l.rowHeight});
    Label(heading.transform(), "You", "YOU", {c.mine, 0}, {c.valueWidth, l.rowHeight}, font - 2, kGold,
          TextAnchor::MiddleRight, true);
    Label(heading.transform(), "Opp", "OPPONENT", {c.theirs, 0}, {c.valueWidth, l.rowHeight}, font - 2,
          kDimText, TextAnchor::MiddleRight, true);
    if (l.ghostColumn)
        board.GhostSlipHeading =
            Label(heading.transform(), "GhostSlipHeading", "", {c.ghost, 0}, {c.valueWidth, l.rowHeight},
                  font - 2, kGhost, TextAnchor::MiddleRight, true);
    y -= l.rowHeight;
    row("SlipReaction", "START", &board.SlipReaction, &board.OppSlipReaction, &board.GhostSlipReaction);
    row("Slip18m", "60 FT", &board.Slip18m, &board.OppSlip18m, &board.GhostSlip18m);
    row("Slip201m", "201 M", &board.Slip201m, &board.OppSlip201m, &board.GhostSlip201m);
    row("SlipTrap201m", "201 M TRAP", &board.SlipTrap201m, &board.OppSlipTrap201m, &board.GhostSlipTrap201m);
    row("Slip402m", "402 M", &board.Slip402m, &board.OppSlip402m, &board.GhostSlip402m, true);
    row("SlipTrap402m", "402 M TRAP", &board.SlipTrap402m, &board.OppSlipTrap402m, &board.GhostSlipTrap402m,
        true);
    row("SlipElapsed", "ELAPSED", &board.SlipElapsed, &board.OppSlipElapsed, &board.GhostSlipElapsed);

    const float left = -l.width / 2;
    y -= l.rowHeight * 0.2f;
    board.SlipMargin = Label(t, "SlipMargin", "-", {0, y}, {l.width, l.rowHeight * 1.2f}, font + 4, kGold,
                             TextAnchor::MiddleCenter, true);
    y -= l.rowHeight * 1.2f;
    // From here y is a top edge, so the caption and the shifts box are each placed half their own
    // height below it. That lines the caption up with the first shift.
    Label(t, "ShiftsCaption", "SHIFTS", {left + c.captionWidth / 2, y - l.rowHeight * 0.5f},
          {c.captionWidth, l.rowHeight}, font - 2, kDimText, TextAnchor::MiddleLeft);
    // Up to four shifts, one per line.
    const float shiftsHeight = l.rowHeight * 2.6f;
    board.SlipShifts =
        Label(t, "SlipShifts", "-", {c.captionWidth / 2, y - shiftsHeight / 2},
              {l.width - c.captionWidth, shiftsHeight}, font - 3, kText, TextAnchor::UpperLeft);
    y -= shiftsHeight + l.rowHeight * 0.2f;
    board.SlipBest = Label(t, "SlipBest", "", {0, y}, {l.width, l.rowHeight}, font + 2, kGold,
                           TextAnchor::MiddleCenter, true);
    // Starts hidden as well as empty, so whatever fills in the text must also activate the object.
    board.SlipBest->gameObject().SetActive(false);
    return board;
}

}  // namespace redline
