#pragma once
// Watching a replay: the session is set so that the next track scene runs the replay's controls
// with its viewer, and goes on to `after` when it is over.

#include <memory>
#include <string>

namespace redline {

struct RaceSession;
struct Replay;

// The track scene to load next.
[[nodiscard]] std::string PrepareToWatch(RaceSession& session, std::shared_ptr<const Replay> replay,
                                         std::string after);

}  // namespace redline
