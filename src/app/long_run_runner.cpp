/*
 * Streams the timed loops as JSON lines while they are played, then turns the finished report into
 * one summary line with four named checks and an exit code.
 */
#include "app/long_run_runner.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/headless_runner.h"
#include "app/long_run.h"
#include "app/options.h"

namespace redline {

bool LongRunRunner::Wants(const Options& o) {
    return o.longRunMinutes > 0;
}

int LongRunRunner::Run(const Options& options, std::ostream& out) {
    Options o = options;
    o.memoryProfile = true;
    if (!PrepareProcess(o)) return 1;
    LongRun run({.minutes = o.longRunMinutes, .seed = o.seed.value_or(1)});
    LongRunReport report = run.Play([&](const LongRunLoop& l) {
        out << l.ToJson().dump() << '\n';
        out.flush();
    });
    nlohmann::json summary = report.ToJson();
    const bool paid = report.WrongPayments().empty();
    const bool notified = report.notificationsLost() == 0;
    const bool memory = report.memoryGrowthPerLoopKb() <= kMemoryGrowthBoundKb;
    const bool frames = report.slowestFrameMs() <= kFrameBoundMs;
    // A list of pairs that each start with a string becomes a JSON object, so holds maps each
    // sentence to true or false. The sentences spell out 256 and 700, which must follow the two
    // constants.
    summary["summary"]["holds"] = {
        {"each payment as offered: a finished video's, a rating's, a share's, a notification's, once", paid},
        {"each launch's notification posted, delivered and opened", notified},
        {"memory growth per loop within 256 KB", memory},
        {"no frame over 700 ms", frames}};
    out << summary.dump() << '\n';
    // stoppedBy has no entry in holds, so a run cut short exits with 2 even if all four checks
    // hold.
    return report.stoppedBy.empty() && paid && notified && memory && frames ? 0 : 2;
}

}  // namespace redline
