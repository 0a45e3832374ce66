/*
 * Fills the session for watching; `replay` must not be null.
 */
#include "race_flow/replay_watch.h"

#include "race_flow/content/track_content.h"
#include "race_flow/race_session.h"

namespace redline {

std::string PrepareToWatch(RaceSession& session, std::shared_ptr<const Replay> replay, std::string after) {
    // Copied first, because `replay` is moved into the session below.
    std::string scene = replay->scene;
    const TrackRecord* track = TrackContent::Shared().Find(scene);
    // An unknown track counts as not evening.
    session.isEvening = track && track->evening;
    session.watch = std::move(replay);
    session.afterReplay = std::move(after);
    return scene;
}

}  // namespace redline
