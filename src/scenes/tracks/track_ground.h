#pragma once
// What the bikes ride on and cannot leave: the asphalt strip tagged "street" (the surface the
// wheel effects know), the shoulders beside it tagged by the theme, and the walls. Static
// colliders only; the visible strip is the drag-strip model.

namespace redline {

class Transform;
struct TrackRecord;
using TrackTheme = TrackRecord;

class TrackGround {
  public:
    static constexpr float kRoadTop = 0.7f;     // m: the bikes' spawn height of 1.6 sits on it
    static constexpr float kHalfWidth = 6.5f;   // m of asphalt each side of the centre line
    static constexpr float kBehindStart = 100;  // m of road before z 0
    static constexpr float kPastFinish = 400;   // m of road after the longest strip

    TrackGround() = delete;

    static void Build(Transform& parent, const TrackTheme& theme, float stripLength);
};

}  // namespace redline
