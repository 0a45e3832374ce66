// The player's controls on their one way into the race, the controller's fixed step, and the
// recording and replaying of both. A control from a button, a key or a bot's tap is taken between
// steps; one from a replay at the start of the step it is stamped with. Both land in Apply, so a
// replayed race runs exactly as the recorded one did.

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/level_data.h"
#include "race_flow/race_session.h"
#include "race_flow/replay.h"
#include "race_flow/replay_compat.h"
#include "race_flow/replay_shelf.h"

namespace redline {

void GameManager::Take(RaceControl control) {
    // Watching a race, nobody rides it.
    if (Replaying()) return;
    recorder_.Note(control);
    Apply(control);
}

void GameManager::Apply(RaceControl control) {
    switch (control) {
        case RaceControl::RevOn:
        case RaceControl::RevOff:
            if (!RaceStarted) RevUp = control == RaceControl::RevOn;
            break;
        case RaceControl::Shift:
            if (RaceStarted && BikeController) BikeController->ShiftUp();
            break;
        case RaceControl::NitroOn:
        case RaceControl::NitroOff:
            ApplyNitro(control == RaceControl::NitroOn);
            break;
        case RaceControl::FillNitro:
            if (BikeController) BikeController->powerShift = 100;
            break;
    }
}

void GameManager::FixedUpdate() {
    const std::uint64_t step = Time::stepsSinceLevelLoad();
    ApplyReplayedControls(step);
    RevBeforeLaunch();
    if (!RaceStarted && step >= LaunchStep()) Launch();
    recorder_.Sample(step, RaceStarted);
}

void GameManager::ApplyReplayedControls(std::uint64_t step) {
    if (!playback_) return;
    const std::vector<RaceInput>& inputs = playback_->inputs;
    for (; nextInput_ < inputs.size() && inputs[nextInput_].step <= step; ++nextInput_) {
        recorder_.Note(inputs[nextInput_].control);
        Apply(inputs[nextInput_].control);
    }
}

void GameManager::BeginRecording() {
    Replay identity;
    identity.program = ProgramVersion();
    identity.content = ContentFingerprint();
    if (const Scene* scene = gameObject().scene()) identity.scene = scene->name();
    identity.level = SelLevel;
    identity.bike = SelBike;
    const auto level = static_cast<std::size_t>(SelLevel - 1);
    if (level < Levels.size() && Levels[level] && Levels[level]->OppBike)
        identity.opponent = Levels[level]->OppBike->name;
    identity.seed = playback_ ? playback_->seed : Random::seed();
    recorder_.Begin(std::move(identity), PlayerBike ? PlayerBike->GetComponent<BikeControl>() : nullptr,
                    OpponentBike ? OpponentBike->GetComponent<BikeControl>() : nullptr);
}

void GameManager::KeepReplay() {
    if (Replaying() || !recorder_.recording()) return;
    const RaceFigures figures = Figures();
    // A race the player did not finish has no timeslip to show again.
    if (!figures.player.elapsed) return;
    session->lastReplay = std::make_shared<const Replay>(recorder_.Finish(figures));
    ReplayShelf::Keep(*session->lastReplay);
}

Replay GameManager::Recording() const {
    return recorder_.Finish(Figures());
}

}  // namespace redline
