#include "frontend/garage/track_draw.h"

#include <algorithm>

#include "platform/engine/random.h"

namespace redline {

TrackChoice TrackDraw::ForDraw(int draw) {
    return kRows[static_cast<std::size_t>(std::clamp(draw, 0, static_cast<int>(kRows.size()) - 1))];
}

TrackChoice TrackDraw::Draw() {
    return ForDraw(Random::Range(0, static_cast<int>(kRows.size())));
}

}  // namespace redline
