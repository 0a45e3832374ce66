#pragma once
// The finish view, chosen from where both bikes are: a camera a little ahead of the leading bike,
// over the middle of the strip a little to the player's side (well inside the finish gantry's
// posts), looking back at the point between the bikes. From there the two lanes lie either side
// of the picture's middle and a bike behind sits further down the strip, so both stay in frame as
// they cross, however close or far apart they are: the further apart, the further ahead it stands.

#include "platform/engine/math.h"

namespace redline {

struct FinishFraming {
    static constexpr float kAhead = 9;            // m in front of the leading bike, with them side by side
    static constexpr float kAheadPerGap = 0.35f;  // and further per m between them, to keep the leader in
    static constexpr float kSideX = 6.8f;         // m from the strip's middle: inside the gantry's posts
    static constexpr float kHeight = 1.2f;        // m above the higher bike
    static constexpr float kLookHeight = 0.3f;    // m above the point between the bikes

    Vector3 position;
    Quaternion rotation;

    // `player` and `opponent` are the bikes' positions; the camera stands on the player's side.
    [[nodiscard]] static FinishFraming Between(Vector3 player, Vector3 opponent);
};

}  // namespace redline
