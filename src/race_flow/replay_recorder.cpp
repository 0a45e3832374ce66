/*
 * Builds a replay in memory while the race runs. Begin must come first, as until then Note and
 * Sample do nothing. Sample adds one check per step to the trace, and the trace's length is both
 * the next step expected and the replay's step count. Ghost poses start with the first launched
 * sample, which also fixes the height later poses are measured from.
 */
#include "race_flow/replay_recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "race/bike_control.h"
#include "race_flow/state_check.h"

namespace redline {
namespace {

// Rounds to the nearest whole unit and holds the result inside Int, so a large value saturates
// instead of wrapping. With a unit of 0.1, 0.26 becomes 3, while 20 becomes 200 and is held at 127
// in an int8.
template <class Int>
Int Quantised(float value, float unit) {
    const long q = std::lround(static_cast<double>(value) / unit);
    return static_cast<Int>(
        std::clamp<long>(q, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

// The bike's nose up or down, -180 to 180 degrees.
float PitchOf(const Transform& t) {
    // Euler angles above 180 are turned negative: 350 becomes -10, so a small dip stays a small
    // number that fits the pose's int8.
    const float pitch = t.rotation().eulerAngles().x;
    return pitch > 180 ? pitch - 360 : pitch;
}

}  // namespace

void ReplayRecorder::Begin(Replay identity, Ref<BikeControl> player, Ref<BikeControl> opponent) {
    replay_ = std::move(identity);
    replay_.inputs.clear();
    replay_.trace.clear();
    replay_.ghost.clear();
    replay_.steps = 0;
    player_ = std::move(player);
    opponent_ = std::move(opponent);
    begun_ = true;
}

void ReplayRecorder::Note(RaceControl control) {
    if (!begun_) return;
    replay_.inputs.push_back({static_cast<std::uint32_t>(Time::stepsSinceLevelLoad()), control});
}

void ReplayRecorder::Sample(std::uint64_t step, bool launched) {
    // The step number must equal the trace's length, so that trace[n] is step n; a step sampled
    // twice adds nothing.
    if (!begun_ || step != replay_.trace.size()) return;
    replay_.trace.push_back(StateCheck(player_.get(), opponent_.get()));
    replay_.steps = static_cast<std::uint32_t>(replay_.trace.size());
    const BikeControl* bike = player_.get();
    if (!launched || !bike) return;
    const Transform& t = bike->transform();
    if (replay_.ghost.empty()) {
        replay_.ghostFrom = static_cast<std::uint32_t>(step);
        replay_.launchHeight = t.position().y;
    }
    replay_.ghost.push_back(
        {Quantised<std::int32_t>(t.position().z, GhostPose::kZUnit),
         Quantised<std::int8_t>(t.position().y - replay_.launchHeight, GhostPose::kLiftUnit),
         Quantised<std::int8_t>(PitchOf(t), GhostPose::kPitchUnit)});
}

// Returns a copy, so the recording itself stays as it was. The copy carries no previous best and
// no new-best mark, whatever `figures` held.
Replay ReplayRecorder::Finish(const RaceFigures& figures) const {
    Replay out = replay_;
    out.figures = figures;
    out.figures.previousBest.reset();
    out.figures.newBest = false;
    return out;
}

}  // namespace redline
