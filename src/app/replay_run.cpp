/*
 * Runs a recorded race again up to its recorded step count. The constructor decides whether the
 * replay can run and keeps the answer in refused_, where an empty text means yes. Start must come
 * before Frame, which counts progress in steps since the scene load.
 */
#include "app/replay_run.h"

#include <algorithm>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "race_flow/game_manager.h"
#include "race_flow/replay_compat.h"
#include "scenes/game_scenes.h"

namespace redline {

ReplayRun::ReplayRun(std::shared_ptr<const Replay> replay, bool scenery) : replay_(std::move(replay)) {
    session_.trackScenery = scenery;
    refused_ = ReplayRefusal(*replay_);
    if (!refused_.empty()) return;
    RegisterGameScenes(engine_.scenes(), session_);
}

bool ReplayRun::Start() {
    if (!refused_.empty()) return false;
    // The seed and the replay must be in place before Boot loads the scene that uses them.
    Random::InitState(replay_->seed);
    session_.watch = replay_;
    if (!engine_.Boot(replay_->scene)) refused_ = "its track \"" + replay_->scene + "\" cannot be loaded";
    return refused_.empty();
}

bool ReplayRun::Frame(double seconds) {
    if (!refused_.empty() || !GameManager::instance) return false;
    const Clock& clock = engine_.clock();
    const std::uint64_t done = Time::stepsSinceLevelLoad();
    // Tested before the unsigned subtraction below, which would wrap if more steps had run than
    // were recorded.
    if (done >= replay_->steps) return false;
    // Up to the game time at which the last recorded step runs, and no further (the engine runs a
    // step within a microsecond of its time).
    const double remaining = static_cast<double>(replay_->steps - done);
    // With fixedTime 1.00, steps of 0.02 s and 3 left, this is 1.06; from time 1.01 the frame gets
    // at most 0.05 s plus half a microsecond.
    const double last = clock.fixedTime + remaining * clock.fixedDeltaTime;
    engine_.Frame(std::min(seconds, last - clock.time + 0.5e-6));
    return Time::stepsSinceLevelLoad() < replay_->steps;
}

void ReplayRun::RunToEnd(double seconds) {
    while (Frame(seconds)) {
    }
}

Replay ReplayRun::Rerun() const {
    return GameManager::instance ? GameManager::instance->Recording() : Replay{};
}

}  // namespace redline
