#pragma once
// The timeslip's layout, shared by the race's end pages and the result page: a table of the
// player's and the opponent's figures, the margin, the player's start and shifts and a new best.
// Its labels carry the names of the board's fields ("SlipElapsed", "OppSlipElapsed", ...).

#include "platform/engine/math.h"

namespace redline {

class TimeslipBoard;
class Transform;

struct TimeslipLayout {
    Vector2 position{0, 0};  // centre, design units from the parent's centre
    float width = 520;       // design units
    int fontSize = 20;
    float rowHeight = 27;      // design units
    bool ghostColumn = false;  // a third column for the best run the ghost rode
};

TimeslipBoard& BuildTimeslipBoard(Transform& parent, const TimeslipLayout& layout = {});

}  // namespace redline
