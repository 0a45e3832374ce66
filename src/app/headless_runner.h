#pragma once

#include <iosfwd>

namespace redline {

struct Options;
class Engine;
struct RaceSession;

// Prepares the process for a run: log settings, profile, seed, sandbox settings, and the game's
// scenes, which share `session` (it must outlive the engine). False (after an error line) when the
// run cannot start.
bool PrepareRun(const Options& options, Engine& engine, RaceSession& session);

// The driver loop on these streams: one JSON answer per command line until end of input.
int RunDriver(Engine& engine, std::istream& in, std::ostream& out);

// Everything without a window: the driver, the bots, or a short headless run of the game.
int RunHeadless(const Options& options);

}  // namespace redline
