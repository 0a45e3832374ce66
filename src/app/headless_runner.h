#pragma once

#include <iosfwd>

namespace redline {

struct Options;
class Engine;
struct RaceSession;

// Prepares the process for a run: log settings, profile, seed, sandbox settings. False (after an
// error line) when the run cannot start.
bool PrepareProcess(const Options& options);
// What every launch of the game does on the open profile: the game's scenes on a new engine, which
// share `session` (it must outlive the engine), and the stored sound levels.
void PrepareLaunch(Engine& engine, RaceSession& session);
// Both, for a run of one launch.
bool PrepareRun(const Options& options, Engine& engine, RaceSession& session);

// The driver loop on these streams: one JSON answer per command line until end of input.
int RunDriver(Engine& engine, std::istream& in, std::ostream& out);

// Everything without a window: the driver, the bots, or a short headless run of the game.
int RunHeadless(const Options& options);

}  // namespace redline
