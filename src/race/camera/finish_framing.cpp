/*
 * Works out the finish camera's pose from the two bikes' positions alone, keeping no state.
 */
#include "race/camera/finish_framing.h"

#include <algorithm>
#include <cmath>

namespace redline {

FinishFraming FinishFraming::Between(Vector3 player, Vector3 opponent) {
    const float side = player.x < opponent.x ? -1.0f : 1.0f;
    const Vector3 middle = (player + opponent) * 0.5f;
    // Bikes at z 100 and 80 put the camera at z 100 + 9 + 0.35 * 20 = 116.
    const Vector3 at{
        side * kSideX, std::max(player.y, opponent.y) + kHeight,
        std::max(player.z, opponent.z) + kAhead + kAheadPerGap * std::abs(player.z - opponent.z)};
    const Vector3 target{middle.x, middle.y + kLookHeight, middle.z};
    return {at, Quaternion::LookRotation(target - at)};
}

}  // namespace redline
