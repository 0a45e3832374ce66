/*
 * Runs the two bot modes and writes their results to the given stream as JSON or short text. A
 * single race builds its own session and engine here, plays through RaceBot and can save the
 * replay; the matrix mode only turns options into settings, since BalanceMatrix sets up each race
 * itself. Run picks the mode and returns the process exit code.
 */
#include "app/autoplay/autoplay_runner.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/autoplay/balance_matrix.h"
#include "app/autoplay/process_pool.h"
#include "app/autoplay/race_bot.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/replay_file.h"
#include "frontend/garage/track_draw.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "race_flow/race_session.h"
#include "scenes/tracks/track_theme.h"

namespace redline {
namespace {

// A bot race runs on the quick race's track unless a track scene is named (the command line
// refuses any other scene).
std::string TrackScene(const Options& o) {
    return o.scene.empty() ? TrackDraw::QuickRace().scene : o.scene;
}

int RunOneRace(Options o, std::ostream& out) {
    // A bot never plays into the player's own profile unless told to.
    if (o.profileDir.empty()) o.memoryProfile = true;
    // Declared before the engine so that it is destroyed after it.
    RaceSession session{.trackScenery = false};
    Engine engine;
    if (!PrepareRun(o, engine, session)) return 1;
    // The policy must already be a name ShiftPolicies knows, because the lookup is dereferenced
    // directly. Timing spread arrives in milliseconds and is passed on in seconds, so 40 becomes
    // 0.04.
    RaceSetup setup{.level = o.level,
                    .bike = o.bike,
                    .policy = *ShiftPolicies::FromName(o.policy),
                    .timingSD = o.timingSDms / 1000,
                    .seed = o.seed.value_or(1),
                    .scene = TrackScene(o)};
    RaceResult result = RaceBot(engine, session, setup).Play();
    // The replay is saved before the result is printed, so a failed export exits with 1 and leaves
    // the output stream empty.
    if (!o.exportReplayFile.empty()) {
        const std::string error = session.lastReplay
                                      ? ReplayFile::Save(o.exportReplayFile, *session.lastReplay)
                                      : "the bot did not finish its race, which leaves no replay";
        if (!error.empty()) {
            std::cerr << "redline: --export-replay: " << error << "\n";
            return 1;
        }
    }
    if (o.json) {
        out << result.ToJson().dump() << '\n';
    } else {
        out << "level " << result.level << ", bike " << result.bike << ", " << o.policy << ": "
            << (result.won ? "won" : "lost");
        if (result.playerTime) out << " in " << *result.playerTime << " s";
        out << '\n';
    }
    return 0;
}

// The lowest bike on which the person wins at least half their seeds, as "bike (wins/races)".
std::string PersonLowest(const BalanceMatrix& m, int level, const PersonKind& person) {
    for (int bike : m.bikes()) {
        BalanceMatrix::Tally t = m.PersonTally(level, bike, person.name);
        // Doubling the wins avoids integer division: 2 of 4 passes as 4 >= 4, while 2 of 5 fails
        // as 4 < 5. A bike with no races is skipped, as 0 >= 0 would otherwise count as a pass.
        if (t.races && t.wins * 2 >= t.races)
            return std::to_string(bike) + "(" + std::to_string(t.wins) + "/" + std::to_string(t.races) + ")";
    }
    return "-";
}

int RunMatrix(const Options& o, std::ostream& out) {
    // Every race of the table makes its own engine and profile; only the log settings carry over.
    Log::SetStderrLevel(o.verbose ? LogLevel::Debug : LogLevel::Error);
    MatrixSettings settings;
    settings.scene = TrackScene(o);
    if (o.seed) settings.seed = *o.seed;
    // Zero or negative jobs means one worker per available processor.
    settings.workers = o.jobs > 0 ? o.jobs : ProcessPool::AvailableProcessors();
    BalanceMatrix matrix = BalanceMatrix::Run(settings);
    if (o.json) {
        out << matrix.ToJson().dump() << '\n';
        return 0;
    }
    for (int level : matrix.levels()) {
        out << "level " << level << ":";
        for (ShiftPolicy p : ShiftPolicies::kExact) {
            // A dash marks a policy that won on none of the bikes.
            auto bike = matrix.LowestWinningBike(level, p);
            out << ' ' << ShiftPolicies::NameOf(p) << '=' << (bike ? std::to_string(*bike) : "-");
        }
        for (const PersonKind& person : settings.people)
            out << ' ' << person.name << '=' << PersonLowest(matrix, level, person);
        out << '\n';
    }
    // A rule that fails shows only in the text; the exit code is still 0.
    for (const BalanceRule& r : matrix.Rules())
        out << (r.holds ? "holds: " : "FAILS: ") << r.name << ' ' << r.detail << '\n';
    return 0;
}

}  // namespace

bool AutoplayRunner::Wants(const Options& o) {
    return o.autoplay || o.matrix;
}

int AutoplayRunner::Run(const Options& o, std::ostream& out) {
    // The matrix takes precedence when both modes are asked for.
    return o.matrix ? RunMatrix(o, out) : RunOneRace(o, out);
}

}  // namespace redline
