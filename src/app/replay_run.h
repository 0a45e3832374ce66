#pragma once
// A replay run again, headless, in an engine of its own: the track scene it names with the
// replay's controls at their steps, stopped when the recorded steps are run. Frames of any length
// give the same race; the verification runs long ones, tests run many kinds.

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "race_flow/race_session.h"
#include "race_flow/replay.h"

namespace redline {

class ReplayRun {
  public:
    // Refused (refused() says why) when this program cannot run it. `scenery` builds the track as
    // a player sees it.
    explicit ReplayRun(std::shared_ptr<const Replay> replay, bool scenery = false);
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    [[nodiscard]] const std::string& refused() const { return refused_; }
    // Loads the replay's track (the engine may have run a while before, as a game does before its
    // race). False when refused.
    bool Start();
    // One frame of up to `seconds`, cut short at the replay's last step. False once every recorded
    // step has run, or when the race cannot go on.
    bool Frame(double seconds);
    // Frames of up to `seconds` to the end.
    void RunToEnd(double seconds);
    // The race as it ran again, to compare with the recorded one.
    [[nodiscard]] Replay Rerun() const;

    [[nodiscard]] Engine& engine() { return engine_; }
    [[nodiscard]] const Replay& replay() const { return *replay_; }

  private:
    std::shared_ptr<const Replay> replay_;
    RaceSession session_;  // outlives the engine, whose scenes hold it
    Engine engine_;
    std::string refused_;
};

}  // namespace redline
