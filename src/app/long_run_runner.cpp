/*
 * Plays the long run on a profile in memory, prints each loop as soon as it ends, then judges the
 * whole report. Three checks, on payments, memory growth and the slowest frame, go into the
 * summary and, together with an early stop, decide the exit code.
 */
#include "app/long_run_runner.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/headless_runner.h"
#include "app/long_run.h"
#include "app/options.h"
#include "platform/engine/engine.h"
#include "race_flow/race_session.h"

namespace redline {

bool LongRunRunner::Wants(const Options& o) {
    return o.longRunMinutes > 0;
}

int LongRunRunner::Run(const Options& options, std::ostream& out) {
    Options o = options;
    o.memoryProfile = true;
    // Declared before the engine so that it is destroyed after it: the scenes registered in
    // PrepareRun share this session.
    RaceSession session;
    Engine engine;
    if (!PrepareRun(o, engine, session)) return 1;
    LongRun run(engine, session, {.minutes = o.longRunMinutes, .seed = o.seed.value_or(1)});
    LongRunReport report = run.Play([&](const LongRunLoop& l) {
        out << nlohmann::json{{"level", l.level},
                              {"won", l.won},
                              {"videos", l.videos},
                              {"video_end", l.videoEnd},
                              {"coins_expected", l.coinsExpected},
                              {"coins_paid", l.coinsPaid},
                              {"interstitials", l.interstitials},
                              {"memory_kb", l.memoryKb},
                              {"slowest_frame_ms", l.slowestFrameMs}}
                   .dump()
            << '\n';
        // Flushed per loop, so that the finished loops can be read while a run of many minutes
        // goes on.
        out.flush();
    });
    nlohmann::json summary = report.ToJson();
    const bool paid = report.wrongPayments() == 0;
    const bool memory = report.memoryGrowthPerLoopKb() <= kMemoryGrowthBoundKb;
    const bool frames = report.slowestFrameMs() <= kFrameBoundMs;
    // These labels spell out the bounds, so they have to change together with the two constants.
    summary["summary"]["holds"] = {{"each finished video paid once, no other paid", paid},
                                   {"memory growth per loop within 256 KB", memory},
                                   {"no frame over 700 ms", frames}};
    out << summary.dump() << '\n';
    // 2 means an early stop or a failed check, while 1 above means the run never started.
    return report.stoppedBy.empty() && paid && memory && frames ? 0 : 2;
}

}  // namespace redline
