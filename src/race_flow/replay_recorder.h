#pragma once
// Keeps the replay of the race being run: the player's controls as the race takes them, stamped
// with their step, and at the start of every step a check of both bikes and, from the launch on,
// where the player's bike is. It only watches; the race controller tells it what happens.

#include <cstdint>

#include "platform/engine/object.h"
#include "race_flow/race_figures.h"
#include "race_flow/race_input.h"
#include "race_flow/replay.h"

namespace redline {

class BikeControl;

class ReplayRecorder {
  public:
    // A fresh recording of the race `identity` names (its program, content, scene, level, bikes
    // and seed), run by these bikes; its inputs, trace and ghost are dropped.
    void Begin(Replay identity, Ref<BikeControl> player, Ref<BikeControl> opponent);
    // A control taken now, stamped with the step it takes effect in.
    void Note(RaceControl control);
    // The start of step `step`, after its controls: the check of both bikes, and from the launch
    // on the player's pose.
    void Sample(std::uint64_t step, bool launched);

    // The replay so far, ending with these figures.
    [[nodiscard]] Replay Finish(const RaceFigures& figures) const;
    [[nodiscard]] bool recording() const { return begun_; }

  private:
    Replay replay_;
    Ref<BikeControl> player_;
    Ref<BikeControl> opponent_;
    bool begun_ = false;
};

}  // namespace redline
