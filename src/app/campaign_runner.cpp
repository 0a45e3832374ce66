/*
 * Runs CampaignBot without a window and writes its career to a stream, as JSON lines or as plain
 * text. The bot calls back after each race, which prints that race at once, and the summary
 * follows when Play returns.
 */
#include "app/campaign_runner.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/campaign_bot.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/engine/engine.h"
#include "race_flow/race_session.h"

namespace redline {
namespace {

nlohmann::json RaceLine(const CampaignRace& r) {
    nlohmann::json line = r.race.ToJson();
    line["bought"] = r.bought;
    line["replay"] = r.replay;
    line["track"] = r.track;
    return line;
}

void PrintText(const CampaignRace& r, std::ostream& out) {
    out << "level " << r.race.level << (r.replay ? " (replay)" : "") << ", bike " << r.race.bike << ": "
        << (r.race.won ? "won" : "lost") << ", " << r.race.coins << " coins";
    for (int bike : r.bought) out << ", bought bike " << bike;
    out << '\n';
}

}  // namespace

bool CampaignRunner::Wants(const Options& o) {
    return o.campaign;
}

int CampaignRunner::Run(const Options& options, std::ostream& out) {
    Options o = options;
    // The bot plays a career of its own, never the player's, unless told which profile to use.
    if (o.profileDir.empty()) o.memoryProfile = true;
    // Declared before the engine so that it is destroyed after it, since the engine's scenes hold
    // the session.
    RaceSession session;
    Engine engine;
    if (!PrepareRun(o, engine, session)) return 1;
    CampaignSettings settings{.policy = *ShiftPolicies::FromName(o.policy),
                              .timingSD = o.timingSDms / 1000,
                              .seed = o.seed.value_or(1)};
    CampaignBot bot(engine, session, settings, [&](const CampaignRace& race) {
        if (o.json)
            out << RaceLine(race).dump() << '\n';
        else
            PrintText(race, out);
        // Flushed after each race so that someone reading a pipe or file can follow a long career
        // while it runs.
        out.flush();
    });
    CampaignSummary summary = bot.Play();
    if (o.json) {
        out << summary.ToJson().dump() << '\n';
    } else {
        out << (summary.completed ? "career complete" : "career stopped: " + summary.stoppedBy) << " after "
            << summary.races << " races (" << summary.replays << " replays), " << summary.bikesOwned
            << " bikes, " << summary.coins << " coins\n";
    }
    // A career that stopped early gives 2, which keeps it apart from the 1 returned when the run
    // could not be prepared.
    return summary.completed ? 0 : 2;
}

}  // namespace redline
