/*
 * Races every combination of level, bike and driver, plus whole careers, and gathers the outcomes
 * into one table. Run builds a flat job list, hands it to the process pool and feeds the JSON
 * answers back through Add and AddCareer. Exact policies keep one result per level and bike, while
 * persons, whose timing varies by seed, are tallied over several races. The lookups and ToJson
 * then read only those gathered results, so a table can equally be filled by calling Add directly.
 */
#include "app/autoplay/balance_matrix.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/autoplay/process_pool.h"
#include "app/autoplay/race_bot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/store/prefs.h"
#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/race_rules.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

namespace redline {
namespace {

// Both ends are included; the list is empty when `to` is below `from`.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

std::string Name(ShiftPolicy p) {
    return std::string(ShiftPolicies::NameOf(p));
}

// One job of the matrix: a race, or a career when `career` is set.
struct MatrixJob {
    // With `career` set, only the seed is used besides it; level, bike, policy and timing are
    // ignored.
    int level = 1;
    int bike = 1;
    ShiftPolicy policy = ShiftPolicy::Perfect;
    double timingSD = 0;
    std::uint64_t seed = 1;
    std::optional<PersonKind> career;
};

// The list grows as levels × bikes × (policies + people × seeds): 2 levels, 3 bikes, 4 policies
// and one person with 5 seeds give 6 × 9 = 54 races, plus the careers.
std::vector<MatrixJob> Jobs(const MatrixSettings& s, const std::vector<int>& levels,
                            const std::vector<int>& bikes) {
    std::vector<MatrixJob> jobs;
    // Careers first: they take longest, and the races fill in around them.
    for (int seed = 1; seed <= s.careerSeeds; ++seed)
        jobs.push_back({.seed = static_cast<std::uint64_t>(seed), .career = PersonKinds::kPractised});
    for (int level : levels)
        for (int bike : bikes) {
            // Exact policies have no timing spread, so one race with the shared seed stands for
            // each.
            for (ShiftPolicy p : s.policies) jobs.push_back({level, bike, p, 0, s.seed, std::nullopt});
            for (const PersonKind& person : s.people)
                for (int seed = 1; seed <= s.personSeeds; ++seed)
                    jobs.push_back({level, bike, person.policy, person.timingSD,
                                    static_cast<std::uint64_t>(seed), std::nullopt});
        }
    return jobs;
}

}  // namespace

RaceResult BalanceMatrix::RaceOnce(int level, int bike, ShiftPolicy policy, const std::string& scene,
                                   std::uint64_t seed, double timingSD) {
    // Preferences and the random generator are shared by the whole process, so both are reset
    // before the session and engine exist; otherwise a race could depend on the job that ran
    // before it in the same worker.
    Prefs::UseMemory();
    Random::InitState(seed);
    RaceSession session{.trackScenery = false};
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceSetup setup{.level = level,
                    .bike = bike,
                    .policy = policy,
                    .timingSD = timingSD,
                    .seed = seed,
                    .scene = scene,
                    .untilResult = false};
    RaceResult result = RaceBot(engine, session, setup).Play();
    // Drops this race's log entries so they do not pile up over a long run of jobs.
    Log::Clear();
    return result;
}

// Follows the same reset, build, play and clear order as RaceOnce, but lets a CampaignBot play on
// from an empty in-memory profile.
CampaignSummary BalanceMatrix::CareerOnce(const PersonKind& person, std::uint64_t seed) {
    Prefs::UseMemory();
    Random::InitState(seed);
    RaceSession session{.trackScenery = false};
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    CampaignSettings settings{.policy = person.policy, .timingSD = person.timingSD, .seed = seed};
    CampaignSummary summary = CampaignBot(engine, session, settings).Play();
    Log::Clear();
    return summary;
}

BalanceMatrix BalanceMatrix::Run(const MatrixSettings& s) {
    BalanceMatrix m;
    // An empty list in the settings means the full range, counted from 1.
    m.levels_ = s.levels.empty() ? Range(1, LevelContent::Count()) : s.levels;
    m.bikes_ = s.bikes.empty() ? Range(1, BikeContent::PlayerCount()) : s.bikes;
    m.policies_ = s.policies;
    m.peopleRaced_ = s.people;
    const std::vector<MatrixJob> jobs = Jobs(s, m.levels_, m.bikes_);
    // Results cross from the workers as JSON, so ToJson and FromJson of both result types must
    // agree. The references captured here stay valid because the pool is run to its end within
    // this function.
    auto run = [&](std::size_t i) -> nlohmann::json {
        const MatrixJob& job = jobs[i];
        if (job.career) return CareerOnce(*job.career, job.seed).ToJson();
        return RaceOnce(job.level, job.bike, job.policy, s.scene, job.seed, job.timingSD).ToJson();
    };
    for (const nlohmann::json& answer : ProcessPool::Run(jobs.size(), s.workers, run)) {
        // The answer's own content tells a career from a race; one that parses as neither is left
        // out of the table.
        if (auto career = CampaignSummary::FromJson(answer))
            m.AddCareer(*career);
        else if (auto race = RaceResult::FromJson(answer))
            m.Add(*race);
    }
    return m;
}

// Gives the person a result is tallied under, or nothing for an exact policy, which tells Add
// where to store the race.
std::optional<PersonKind> BalanceMatrix::KindOf(ShiftPolicy policy, std::optional<double> timingSD) {
    if (!ShiftPolicies::IsPerson(policy)) return std::nullopt;
    // Half a millisecond of tolerance absorbs rounding of the spread: 0.0404 matches a kind of
    // 0.040, 0.0406 does not. Without a spread no named kind matches.
    for (const PersonKind& kind : PersonKinds::kAll)
        if (kind.policy == policy && timingSD && std::abs(kind.timingSD - *timingSD) < 0.0005) return kind;
    // A person of no named kind goes under their policy's name.
    return PersonKind{ShiftPolicies::NameOf(policy), policy, timingSD.value_or(0)};
}

void BalanceMatrix::Note(int level, int bike) {
    auto note = [](std::vector<int>& list, int v) {
        // Inserts a missing value in its sorted place, so 2 turns {1, 3} into {1, 2, 3}; a value
        // already listed changes nothing. The list must be ascending beforehand.
        if (std::find(list.begin(), list.end(), v) == list.end())
            list.insert(std::upper_bound(list.begin(), list.end(), v), v);
    };
    note(levels_, level);
    note(bikes_, bike);
}

// Accepts results in any order, including levels, bikes, policies and people the settings did not
// name, which are added to the lists that ToJson walks.
void BalanceMatrix::Add(const RaceResult& race) {
    Note(race.level, race.bike);
    if (auto kind = KindOf(race.policy, race.timingSD)) {
        PersonKey key{race.level, race.bike, std::string(kind->name)};
        Tally& tally = people_[key];
        // The bool counts as 1 for a win and 0 for a loss.
        tally.wins += race.won;
        ++tally.races;
        if (race.playerTime) personTimes_[key].push_back(*race.playerTime);
        auto sameKind = [&](const PersonKind& k) { return k.name == kind->name; };
        if (std::none_of(peopleRaced_.begin(), peopleRaced_.end(), sameKind)) peopleRaced_.push_back(*kind);
        return;
    }
    // A second race with the same level, bike and exact policy replaces the first, unlike a
    // person's races, which add up.
    races_[{race.level, race.bike, race.policy}] = race;
    if (std::find(policies_.begin(), policies_.end(), race.policy) == policies_.end())
        policies_.push_back(race.policy);
}

void BalanceMatrix::AddCareer(const CampaignSummary& career) {
    careers_.push_back(career);
}

// A race that was not run counts as not won.
bool BalanceMatrix::Won(int level, int bike, ShiftPolicy policy) const {
    auto it = races_.find({level, bike, policy});
    return it != races_.end() && it->second.won;
}

std::optional<int> BalanceMatrix::LowestWinningBike(int level, ShiftPolicy policy) const {
    // The first winner is the lowest one only while bikes_ is ascending, so bikes given in the
    // settings must be in that order.
    for (int bike : bikes_)
        if (Won(level, bike, policy)) return bike;
    return std::nullopt;
}

BalanceMatrix::Tally BalanceMatrix::PersonTally(int level, int bike, std::string_view person) const {
    auto it = people_.find({level, bike, std::string(person)});
    // An unraced combination gives zero races, which callers must check before dividing.
    return it == people_.end() ? Tally{} : it->second;
}

nlohmann::json BalanceMatrix::ToJson() const {
    nlohmann::json levels = nlohmann::json::array();
    for (int level : levels_) {
        nlohmann::json entry{{"level", level}, {"boss", BossIndex(level).has_value()}};
        for (ShiftPolicy p : policies_) {
            nlohmann::json wins = nlohmann::json::array();
            nlohmann::json margins = nlohmann::json::array();
            for (int bike : bikes_) {
                auto it = races_.find({level, bike, p});
                // An unraced bike adds no entry to the wins or margins, whereas win_rate below
                // holds a null in its place.
                if (it == races_.end()) continue;
                const RaceResult& r = it->second;
                // Margins are rounded to milliseconds: 12.3456 s against the player's 12.1 s gives
                // 0.246.
                if (r.won) wins.push_back(bike);
                // Seconds the player finished ahead (positive) or behind; null when unknown.
                if (r.playerTime && r.opponentTime)
                    margins.push_back(std::round((*r.opponentTime - *r.playerTime) * 1000) / 1000);
                else
                    margins.push_back(nullptr);
            }
            std::optional<int> low = LowestWinningBike(level, p);
            entry["lowest"][Name(p)] = low ? nlohmann::json(*low) : nlohmann::json(nullptr);
            entry["wins"][Name(p)] = wins;
            entry["margin"][Name(p)] = margins;
        }
        // Per bike: the share of the person's seeds won (null where not raced).
        for (const PersonKind& person : peopleRaced_) {
            nlohmann::json rates = nlohmann::json::array();
            for (int bike : bikes_) {
                Tally t = PersonTally(level, bike, person.name);
                // Rates keep three decimals, so 2 wins of 3 become 0.667.
                rates.push_back(t.races ? nlohmann::json(std::round(1000.0 * t.wins / t.races) / 1000)
                                        : nlohmann::json(nullptr));
            }
            entry["win_rate"][std::string(person.name)] = rates;
        }
        // Takes the lowest bike that wins with perfect shifts, or the first bike when none does.
        // The fallback is evaluated either way, so bikes_ must not be empty once a level is
        // listed.
        auto perfect =
            races_.find({level, LowestWinningBike(level, ShiftPolicy::Perfect).value_or(bikes_.front()),
                         ShiftPolicy::Perfect});
        // The key is left out, not set to null, when that race or its time is unknown.
        if (perfect != races_.end() && perfect->second.playerTime)
            entry["race_seconds"] = std::round(*perfect->second.playerTime * 100) / 100;
        levels.push_back(entry);
    }
    nlohmann::json rules = nlohmann::json::array();
    for (const BalanceRule& r : Rules())
        rules.push_back({{"rule", r.name}, {"holds", r.holds}, {"detail", r.detail}});
    nlohmann::json policies = nlohmann::json::array();
    for (ShiftPolicy p : policies_) policies.push_back(Name(p));
    nlohmann::json people = nlohmann::json::array();
    for (const PersonKind& person : peopleRaced_) {
        int seeds = 0;
        // Reports the largest number of races found for one level and bike, so gaps elsewhere in
        // the table do not lower it.
        for (const auto& [key, tally] : people_)
            if (key.person == person.name) seeds = std::max(seeds, tally.races);
        people.push_back({{"name", person.name},
                          {"policy", Name(person.policy)},
                          {"timing_sd_ms", std::round(person.timingSD * 1000)},
                          {"seeds", seeds}});
    }
    nlohmann::json careers = nlohmann::json::array();
    // Only the summary part of each career goes into the table.
    for (const CampaignSummary& c : careers_) careers.push_back(c.ToJson()["summary"]);
    return {{"bikes", bikes_},  {"policies", policies}, {"people", people},
            {"levels", levels}, {"careers", careers},   {"rules", rules}};
}

}  // namespace redline
