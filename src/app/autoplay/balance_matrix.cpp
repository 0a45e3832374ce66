#include "app/autoplay/balance_matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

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

constexpr int kNoBike = std::numeric_limits<int>::max();  // stands for "no bike of the table wins"

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

std::string Name(ShiftPolicy p) {
    return std::string(ShiftPolicies::NameOf(p));
}

}  // namespace

RaceResult BalanceMatrix::RaceOnce(int level, int bike, ShiftPolicy policy, const std::string& scene,
                                   std::uint64_t seed) {
    Prefs::UseMemory();
    Random::InitState(seed);
    RaceSession session{.trackScenery = false};
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceSetup setup{.level = level, .bike = bike, .policy = policy, .scene = scene, .untilResult = false};
    RaceResult result = RaceBot(engine, session, setup).Play();
    Log::Clear();
    return result;
}

BalanceMatrix BalanceMatrix::Run(const MatrixSettings& s) {
    BalanceMatrix m;
    m.levels_ = s.levels.empty() ? Range(1, LevelContent::Count()) : s.levels;
    m.bikes_ = s.bikes.empty() ? Range(1, BikeContent::PlayerCount()) : s.bikes;
    m.policies_ = s.policies;
    for (int level : m.levels_)
        for (int bike : m.bikes_)
            for (ShiftPolicy p : m.policies_) m.Add(RaceOnce(level, bike, p, s.scene, s.seed));
    return m;
}

void BalanceMatrix::Add(const RaceResult& race) {
    races_[{race.level, race.bike, race.policy}] = race;
    auto note = [](std::vector<int>& list, int v) {
        if (std::find(list.begin(), list.end(), v) == list.end())
            list.insert(std::upper_bound(list.begin(), list.end(), v), v);
    };
    note(levels_, race.level);
    note(bikes_, race.bike);
    if (std::find(policies_.begin(), policies_.end(), race.policy) == policies_.end())
        policies_.push_back(race.policy);
}

bool BalanceMatrix::Won(int level, int bike, ShiftPolicy policy) const {
    auto it = races_.find({level, bike, policy});
    return it != races_.end() && it->second.won;
}

std::optional<int> BalanceMatrix::LowestWinningBike(int level, ShiftPolicy policy) const {
    for (int bike : bikes_)
        if (Won(level, bike, policy)) return bike;
    return std::nullopt;
}

std::vector<BalanceRule> BalanceMatrix::Rules() const {
    auto lowest = [&](int level, ShiftPolicy p) { return LowestWinningBike(level, p).value_or(kNoBike); };
    auto has = [&](int level) { return std::find(levels_.begin(), levels_.end(), level) != levels_.end(); };
    std::vector<BalanceRule> rules;

    BalanceRule perfect{
        "every level has a lowest bike that wins it with perfect shifting, never lower than the level "
        "before's",
        true, ""};
    std::optional<int> previous;
    for (int level : levels_) {
        std::optional<int> bike = LowestWinningBike(level, ShiftPolicy::Perfect);
        if (!bike) {
            perfect.holds = false;
            perfect.detail += "level " + std::to_string(level) + " is won by no bike; ";
        } else if (previous && *bike < *previous) {
            perfect.holds = false;
            perfect.detail += "level " + std::to_string(level) + " needs bike " + std::to_string(*bike) +
                              ", below the level before; ";
        }
        if (bike) previous = bike;
    }
    rules.push_back(perfect);

    BalanceRule bosses{"boss levels need a better bike or near-perfect shifting than the levels around them",
                       true, ""};
    for (int boss : kBossLevels) {
        if (!has(boss)) continue;
        bool betterBike =
            has(boss - 1) && lowest(boss, ShiftPolicy::Perfect) > lowest(boss - 1, ShiftPolicy::Perfect);
        // Near-perfect: good shifting that wins both neighbours needs a better bike here.
        bool nearPerfect = has(boss - 1) || has(boss + 1);
        for (int n : {boss - 1, boss + 1})
            if (has(n) && lowest(boss, ShiftPolicy::Good) <= lowest(n, ShiftPolicy::Good))
                nearPerfect = false;
        if (!betterBike && !nearPerfect) {
            bosses.holds = false;
            bosses.detail += "level " + std::to_string(boss) + " is no harder than its neighbours; ";
        }
    }
    rules.push_back(bosses);

    BalanceRule late{"on the lowest perfect bike, always shifting late loses every level from 2 on", true,
                     ""};
    for (int level : levels_) {
        std::optional<int> bike = LowestWinningBike(level, ShiftPolicy::Perfect);
        if (level < 2 || !bike || !races_.count({level, *bike, ShiftPolicy::Late})) continue;
        if (Won(level, *bike, ShiftPolicy::Late)) {
            late.holds = false;
            late.detail +=
                "level " + std::to_string(level) + " is won late on bike " + std::to_string(*bike) + "; ";
        }
    }
    rules.push_back(late);

    // Replays pay again, so a good player buys up to the bike a level needs, if one exists.
    BalanceRule neverStuck{
        "every level is won with good shifting on some bike, so a good player is never stuck", true, ""};
    bool racedGood = std::find(policies_.begin(), policies_.end(), ShiftPolicy::Good) != policies_.end();
    for (int level : levels_)
        if (racedGood && !LowestWinningBike(level, ShiftPolicy::Good)) {
            neverStuck.holds = false;
            neverStuck.detail += "level " + std::to_string(level) + " is won by no bike; ";
        }
    rules.push_back(neverStuck);

    int harder = 0;
    for (int level : levels_)
        if (lowest(level, ShiftPolicy::Good) > lowest(level, ShiftPolicy::Perfect)) ++harder;
    rules.push_back({"good shifting needs a better bike than perfect shifting on most levels",
                     harder * 2 > static_cast<int>(levels_.size()),
                     std::to_string(harder) + " of " + std::to_string(levels_.size()) + " levels"});
    return rules;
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
                if (it == races_.end()) continue;
                const RaceResult& r = it->second;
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
        auto perfect =
            races_.find({level, LowestWinningBike(level, ShiftPolicy::Perfect).value_or(bikes_.front()),
                         ShiftPolicy::Perfect});
        if (perfect != races_.end() && perfect->second.playerTime)
            entry["race_seconds"] = std::round(*perfect->second.playerTime * 100) / 100;
        levels.push_back(entry);
    }
    nlohmann::json rules = nlohmann::json::array();
    for (const BalanceRule& r : Rules())
        rules.push_back({{"rule", r.name}, {"holds", r.holds}, {"detail", r.detail}});
    nlohmann::json policies = nlohmann::json::array();
    for (ShiftPolicy p : policies_) policies.push_back(Name(p));
    return {{"bikes", bikes_}, {"policies", policies}, {"levels", levels}, {"rules", rules}};
}

}  // namespace redline
