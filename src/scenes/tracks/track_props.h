#pragma once
// The small things that dress a track: the skid-mark holder, a measuring aid between the start
// line and the quarter-mile line, a parked police bike with flashing lights at the start, a truck
// that pulls away on the service road, and a slow turntable (a crane over the dock, a wind
// turbine elsewhere).

namespace redline {

class Transform;
struct TrackRecord;
using TrackTheme = TrackRecord;

class TrackProps {
  public:
    TrackProps() = delete;

    static void Build(Transform& parent, const TrackTheme& theme, float stripLength, bool scenery);
};

}  // namespace redline
