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
    float caption, mine, theirs;  // centres, from the board's centre
    float captionWidth, valueWidth;
};

Columns ColumnsFor(float width) {
    const float captionWidth = width * 0.30f, valueWidth = width * 0.35f;
    const float left = -width / 2;
    return {left + captionWidth / 2, left + captionWidth + valueWidth / 2,
            left + captionWidth + valueWidth * 1.5f, captionWidth, valueWidth};
}

}  // namespace

TimeslipBoard& BuildTimeslipBoard(Transform& parent, const TimeslipLayout& l) {
    const int rows = 8;  // heading and seven figures
    const float height = l.rowHeight * (rows + 6);
    GameObject& root = Node(parent, "Timeslip", l.position, {l.width, height});
    auto& board = root.AddComponent<TimeslipBoard>();
    Transform& t = root.transform();
    const Columns c = ColumnsFor(l.width);
    float y = height / 2 - l.rowHeight / 2;
    const int font = l.fontSize;

    auto row = [&](const char* name, const char* caption, Ref<Text>* mine, Ref<Text>* theirs,
                   bool quarterMile = false) {
        GameObject& line = Node(t, std::string(name) + "Row", {0, y}, {l.width, l.rowHeight});
        Transform& r = line.transform();
        Label(r, "Caption", caption, {c.caption - 0, 0}, {c.captionWidth, l.rowHeight}, font - 2, kDimText,
              TextAnchor::MiddleLeft);
        *mine = Label(r, name, "-", {c.mine, 0}, {c.valueWidth, l.rowHeight}, font, kText,
                      TextAnchor::MiddleRight, true);
        if (theirs)
            *theirs = Label(r, std::string("Opp") + name, "-", {c.theirs, 0}, {c.valueWidth, l.rowHeight},
                            font, kDimText, TextAnchor::MiddleRight);
        if (quarterMile) board.quarterRows.emplace_back(&line);
        y -= l.rowHeight;
    };

    GameObject& heading = Node(t, "HeadingRow", {0, y}, {l.width, l.rowHeight});
    Label(heading.transform(), "You", "YOU", {c.mine, 0}, {c.valueWidth, l.rowHeight}, font - 2, kGold,
          TextAnchor::MiddleRight, true);
    Label(heading.transform(), "Opp", "OPPONENT", {c.theirs, 0}, {c.valueWidth, l.rowHeight}, font - 2,
          kDimText, TextAnchor::MiddleRight, true);
    y -= l.rowHeight;
    row("SlipReaction", "START", &board.SlipReaction, &board.OppSlipReaction);
    row("Slip18m", "60 FT", &board.Slip18m, &board.OppSlip18m);
    row("Slip201m", "201 M", &board.Slip201m, &board.OppSlip201m);
    row("SlipTrap201m", "201 M TRAP", &board.SlipTrap201m, &board.OppSlipTrap201m);
    row("Slip402m", "402 M", &board.Slip402m, &board.OppSlip402m, true);
    row("SlipTrap402m", "402 M TRAP", &board.SlipTrap402m, &board.OppSlipTrap402m, true);
    row("SlipElapsed", "ELAPSED", &board.SlipElapsed, &board.OppSlipElapsed);

    const float left = -l.width / 2;
    y -= l.rowHeight * 0.2f;
    board.SlipMargin = Label(t, "SlipMargin", "-", {0, y}, {l.width, l.rowHeight * 1.2f}, font + 4, kGold,
                             TextAnchor::MiddleCenter, true);
    y -= l.rowHeight * 1.2f;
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
    board.SlipBest->gameObject().SetActive(false);
    return board;
}

}  // namespace redline
