/*
 * Drives a career race by race, with the unlocked level count in the profile deciding what comes
 * next. Each pass of the loop in Play begins on the level page, picks a level, buys bikes, hands
 * the race to RaceBot through StartRace, then taps back to the level page for the next pass. A
 * failed step records its reason in the summary, which ends the loop. The summary converts to JSON
 * and back, so a career's outcome can be passed on as text.
 */
#include "app/campaign_bot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "app/autoplay/race_bot.h"
#include "frontend/garage/bike_selection.h"
#include "frontend/levels/level_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_event_system.h"
#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"

namespace redline {
namespace {

// Losing runs of 1 and 2 are retried at once; from 3 on a replay is allowed, and stays so until
// that level is won, since only a win there resets its run.
constexpr int kPersonRetriesBeforeReplay = 3;

}  // namespace

nlohmann::json CampaignSummary::ToJson() const {
    nlohmann::json summary{
        {"policy", ShiftPolicies::NameOf(policy)},
        {"races", races},
        {"wins", wins},
        {"replays", replays},
        {"lost", races - wins},
        {"longest_losing_run", longestLosingRun},
        {"levels_unlocked", levelsUnlocked},
        {"bikes_owned", bikesOwned},
        {"coins", coins},
        {"completed", completed},
        {"short_of_bike", shortOfBike},
        {"stopped_by", stoppedBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(stoppedBy)}};
    if (timingSD) {
        // Rounded to whole milliseconds, so 0.0604 s is written as 60 and FromJson gives back
        // 0.06.
        summary["timing_sd_ms"] = std::round(*timingSD * 1000);
        summary["seed"] = seed;
    }
    return {{"summary", summary}};
}

// A missing or unknown policy rejects the object, while other absent fields fall back to their
// defaults. A field present with the wrong type makes value() throw, except the two whose type is
// tested first.
std::optional<CampaignSummary> CampaignSummary::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("summary") || !j["summary"].is_object()) return std::nullopt;
    const nlohmann::json& s = j["summary"];
    auto policy = ShiftPolicies::FromName(s.value("policy", ""));
    if (!policy) return std::nullopt;
    CampaignSummary c;
    c.policy = *policy;
    c.races = s.value("races", 0);
    c.wins = s.value("wins", 0);
    c.replays = s.value("replays", 0);
    c.longestLosingRun = s.value("longest_losing_run", 0);
    c.levelsUnlocked = s.value("levels_unlocked", 0);
    c.bikesOwned = s.value("bikes_owned", 0);
    c.coins = s.value("coins", 0);
    c.completed = s.value("completed", false);
    c.shortOfBike = s.value("short_of_bike", std::vector<int>{});
    if (s.contains("stopped_by") && s["stopped_by"].is_string())
        c.stoppedBy = s["stopped_by"].get<std::string>();
    if (s.contains("timing_sd_ms") && s["timing_sd_ms"].is_number()) {
        c.timingSD = s["timing_sd_ms"].get<double>() / 1000;
        c.seed = s.value("seed", std::uint64_t{0});
    }
    return c;
}

CampaignBot::CampaignBot(Engine& engine, RaceSession& session, CampaignSettings settings,
                         std::function<void(const CampaignRace&)> onRace)
    : engine_(engine),
      session_(session),
      taps_(engine, settings.frameSeconds),
      settings_(settings),
      onRace_(std::move(onRace)) {}

int CampaignBot::UnlockedLevels() {
    return Prefs::GetInt("LevelsUnlocked", 0);
}

// Expects the garage to be on screen. True means a race was played, won or not; false means the
// track was never reached.
bool CampaignBot::StartRace(CampaignRace& race) {
    if (!taps_.ShowBike(race.race.bike) || !taps_.TapWhenReady("GotoLevel()")) return false;
    auto onTrack = [this] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == session_.LevelToLoad && GameManager::instance;
    };
    if (!taps_.Wait(onTrack, 10)) return false;
    race.track = session_.LevelToLoad;
    // Counted before the setup is built, so the first race's salt is 1: a salt of 0 would make
    // RaceBot seed from the level, and retries would repeat their draws.
    ++racesStarted_;
    RaceSetup setup{.level = race.race.level,
                    .bike = race.race.bike,
                    .policy = settings_.policy,
                    .timingSD = settings_.timingSD,
                    .seed = settings_.seed,
                    .personSalt = static_cast<std::uint64_t>(racesStarted_),
                    .scene = race.track,
                    .frameSeconds = settings_.frameSeconds,
                    .loadScene = false};
    // Replaces the whole result, so the level and bike Play reads afterwards are the ones RaceBot
    // reports.
    race.race = RaceBot(engine_, session_, setup).Play();
    return true;
}

CampaignSummary CampaignBot::Play() {
    CampaignSummary summary;
    summary.policy = settings_.policy;
    if (ShiftPolicies::IsPerson(settings_.policy)) {
        summary.timingSD = settings_.timingSD;
        summary.seed = settings_.seed;
    }
    int lostAt = 0;                 // level of the last lost race, 0 after a win
    int bikeAtLoss = 0;             // the bike it was lost with
    std::map<int, int> losingRuns;  // level: races lost on it since it was last won
    if (!engine_.Boot("Start") || !taps_.ReachLevelPage())
        summary.stoppedBy = "the level page was not reached";
    while (summary.stoppedBy.empty()) {
        const int open = UnlockedLevels();
        if (open > LevelContent::Count()) {
            summary.completed = true;
            break;
        }
        if (summary.races >= settings_.maxRaces) {
            summary.stoppedBy = "race limit reached";
            break;
        }
        CampaignRace race;
        // A profile without the key reads as 0 unlocked levels, which still means racing level 1.
        race.race.level = std::max(open, 1);
        if (!taps_.ChooseLevel(race.race.level)) {
            summary.stoppedBy = "level " + std::to_string(race.race.level) + " could not be chosen";
            break;
        }
        // Buying comes before the bike is picked, so a new purchase already counts in the
        // comparison with bikeAtLoss below.
        race.bought = taps_.BuyAffordableBikes();
        race.race.bike = MenuTaps::HighestOwnedBike();
        // A person may have lost it by their own hand: they retry at once, and go to earn a
        // better bike only once they have lost it a few times in a row.
        const bool retry = ShiftPolicies::IsPerson(settings_.policy) &&
                           losingRuns[race.race.level] < kPersonRetriesBeforeReplay;
        // Level 5 lost with bike 2 and still bike 2 in hand leads to a replay of level 4; once
        // bike 3 is owned, level 5 is raced again.
        if (lostAt == race.race.level && race.race.bike <= bikeAtLoss && !retry) {
            // No better bike yet: earn its price on the highest level already won.
            if (race.race.level == 1 || race.race.bike == BikeContent::PlayerCount()) {
                summary.stoppedBy = "level " + std::to_string(race.race.level) + " is lost even with bike " +
                                    std::to_string(race.race.bike);
                break;
            }
            race.replay = true;
            race.race.level -= 1;
            // The garage was already entered for the lost level, so the bot goes back to the level
            // page to choose the lower one.
            if (!taps_.TapWhenReady("ShowMenu(0)") || !taps_.ReachLevelPage() ||
                !taps_.ChooseLevel(race.race.level)) {
                summary.stoppedBy = "the replay level could not be chosen";
                break;
            }
        }
        if (!StartRace(race)) {
            summary.stoppedBy = "the race of level " + std::to_string(race.race.level) + " did not start";
            break;
        }
        ++summary.races;
        summary.wins += race.race.won;
        // A replay's result counts towards the lower level's run, not that of the level being
        // saved for.
        int& run = losingRuns[race.race.level];
        run = race.race.won ? 0 : run + 1;
        summary.longestLosingRun = std::max(summary.longestLosingRun, run);
        summary.replays += race.replay;
        // Replays leave lostAt and bikeAtLoss alone; a replay win clearing them would send the bot
        // back to the lost level with the same bike.
        if (!race.replay) {
            // Only the first loss of a streak is listed: losing level 5 twice running adds a
            // single 5.
            if (!race.race.won && lostAt != race.race.level) summary.shortOfBike.push_back(race.race.level);
            lostAt = race.race.won ? 0 : race.race.level;
            bikeAtLoss = race.race.bike;
        }
        if (onRace_) onRace_(race);
        if (!taps_.LeaveResult(race.race.won) || !taps_.ReachLevelPage()) {
            summary.stoppedBy = "the result page did not lead back to the level page";
            break;
        }
    }
    // Read from the profile however the loop ended, so a run that stopped early still reports its
    // totals.
    summary.levelsUnlocked = UnlockedLevels();
    for (int bike = 1; bike <= BikeContent::PlayerCount(); ++bike)
        summary.bikesOwned += BikeSelection::IsOwned(bike);
    summary.coins = MenuTaps::Coins();
    return summary;
}

}  // namespace redline
