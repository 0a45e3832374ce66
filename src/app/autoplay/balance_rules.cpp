// The balance rules of BalanceMatrix, each read off the raced table.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/autoplay/balance_matrix.h"
#include "race_flow/race_rules.h"

namespace redline {
namespace {

// As the largest int it compares above any real bike, so a level nobody wins counts as the
// hardest. Two such levels compare equal, so neither counts as harder than the other.
constexpr int kNoBike = std::numeric_limits<int>::max();  // stands for "no bike of the table wins"
// Both bounds are inclusive: a race of exactly 6 s or 15 s passes. The rule's name spells the same
// numbers out as text, so they change together.
constexpr double kShortestRace = 6, kLongestRace = 15;    // s from the launch to the line
constexpr int kMostLossesInARow = 3;

std::string Level(int level) {
    return "level " + std::to_string(level);
}

// Rounding comes before the cut, since cutting alone would always round down: 7.456 becomes 7.46,
// prints as 7.460000 and is cut two digits after the point to "7.46 s".
std::string Seconds(double s) {
    std::string text = std::to_string(std::round(s * 100) / 100);
    return text.substr(0, text.find('.') + 3) + " s";
}

}  // namespace

// The six table rules always come first, in this order. The person and career rules join only when
// their races were run, so the length of the list varies.
std::vector<BalanceRule> BalanceMatrix::Rules() const {
    std::vector<BalanceRule> rules{PerfectLadderRule(), BossRule(),          LateRule(),
                                   NeverStuckRule(),    GoodNeedsMoreRule(), RaceLengthRule()};
    // The number passed is the wins in ten asked for on level 2. Practised players get no rule
    // here, as their careers are judged instead.
    for (const PersonKind& person : peopleRaced_) {
        if (person.name == PersonKinds::kNewPlayer.name)
            if (auto rule = NewPlayerRule(person, 7)) rules.push_back(*rule);
        if (person.name == PersonKinds::kReactive.name)
            if (auto rule = NewPlayerRule(person, 5)) rules.push_back(*rule);
    }
    if (auto rule = CareerRule()) rules.push_back(*rule);
    return rules;
}

BalanceRule BalanceMatrix::PerfectLadderRule() const {
    BalanceRule rule{
        "every level has a lowest bike that wins it with perfect shifting, never lower than the level "
        "before's",
        true, ""};
    std::optional<int> previous;
    for (int level : levels_) {
        std::optional<int> bike = LowestWinningBike(level, ShiftPolicy::Perfect);
        if (!bike) {
            rule.holds = false;
            rule.detail += Level(level) + " is won by no bike; ";
        } else if (previous && *bike < *previous) {
            rule.holds = false;
            rule.detail +=
                Level(level) + " needs bike " + std::to_string(*bike) + ", below the level before; ";
        }
        // A level no bike wins leaves the last known bike standing. With lowest bikes 3, none, 2
        // the third level is still held against bike 3 and fails.
        if (bike) previous = bike;
    }
    return rule;
}

// A boss passes on either of two grounds: perfect shifting needs a better bike than on the level
// before, or good shifting needs a better bike than on each raced neighbour. With good shifting
// needing bikes 4, 5, 4 around the boss, the second ground holds.
BalanceRule BalanceMatrix::BossRule() const {
    auto lowest = [&](int level, ShiftPolicy p) { return LowestWinningBike(level, p).value_or(kNoBike); };
    auto has = [&](int level) { return std::find(levels_.begin(), levels_.end(), level) != levels_.end(); };
    BalanceRule rule{"boss levels need a better bike or near-perfect shifting than the levels around them",
                     true, ""};
    for (int boss : kBossLevels) {
        if (!has(boss)) continue;
        bool betterBike =
            has(boss - 1) && lowest(boss, ShiftPolicy::Perfect) > lowest(boss - 1, ShiftPolicy::Perfect);
        // Near-perfect: good shifting that wins both neighbours needs a better bike here.
        bool nearPerfect = has(boss - 1) || has(boss + 1);
        // A tie with one neighbour is enough to spoil this ground, including a tie where good
        // shifting wins neither level. A neighbour that was not raced is passed over.
        for (int n : {boss - 1, boss + 1})
            if (has(n) && lowest(boss, ShiftPolicy::Good) <= lowest(n, ShiftPolicy::Good))
                nearPerfect = false;
        if (!betterBike && !nearPerfect) {
            rule.holds = false;
            rule.detail += Level(boss) + " is no harder than its neighbours; ";
        }
    }
    return rule;
}

BalanceRule BalanceMatrix::LateRule() const {
    BalanceRule rule{"on the lowest perfect bike, always shifting late loses every level from 2 on", true,
                     ""};
    for (int level : levels_) {
        std::optional<int> bike = LowestWinningBike(level, ShiftPolicy::Perfect);
        // A level without a perfect bike or without a late race on that bike is passed over, so a
        // partial table does not break the rule.
        if (level < 2 || !bike || !races_.count({level, *bike, ShiftPolicy::Late})) continue;
        if (Won(level, *bike, ShiftPolicy::Late)) {
            rule.holds = false;
            rule.detail += Level(level) + " is won late on bike " + std::to_string(*bike) + "; ";
        }
    }
    return rule;
}

BalanceRule BalanceMatrix::NeverStuckRule() const {
    // Replays pay again, so a good player buys up to the bike a level needs, if one exists.
    BalanceRule rule{"every level is won with good shifting on some bike, so a good player is never stuck",
                     true, ""};
    // Without this guard a table raced without the good policy would report every level as
    // unwinnable.
    bool racedGood = std::find(policies_.begin(), policies_.end(), ShiftPolicy::Good) != policies_.end();
    for (int level : levels_)
        if (racedGood && !LowestWinningBike(level, ShiftPolicy::Good)) {
            rule.holds = false;
            rule.detail += Level(level) + " is won by no bike; ";
        }
    return rule;
}

// A level won with perfect but never with good shifting counts as harder; one won with neither
// does not. More than half is needed: 5 of 10 levels fails, 6 of 10 holds.
BalanceRule BalanceMatrix::GoodNeedsMoreRule() const {
    auto lowest = [&](int level, ShiftPolicy p) { return LowestWinningBike(level, p).value_or(kNoBike); };
    int harder = 0;
    for (int level : levels_)
        if (lowest(level, ShiftPolicy::Good) > lowest(level, ShiftPolicy::Perfect)) ++harder;
    return {"good shifting needs a better bike than perfect shifting on most levels",
            harder * 2 > static_cast<int>(levels_.size()),
            std::to_string(harder) + " of " + std::to_string(levels_.size()) + " levels"};
}

BalanceRule BalanceMatrix::RaceLengthRule() const {
    // On the bike each level asks for: the perfect race, and every person's race there.
    BalanceRule rule{"races last 6 to 15 s after the launch", true, ""};
    // The two start at the opposite bounds so that the first time within range replaces both: 8 s
    // is below 15 and above 6. The comparisons below include equality, so a race of exactly 15 s
    // still sets the shortest level.
    double shortest = kLongestRace, longest = kShortestRace;
    int shortestLevel = 0, longestLevel = 0;
    for (int level : levels_) {
        std::optional<int> bike = LowestWinningBike(level, ShiftPolicy::Perfect);
        if (!bike) continue;
        std::vector<double> times;
        if (auto it = races_.find({level, *bike, ShiftPolicy::Perfect});
            it != races_.end() && it->second.playerTime)
            times.push_back(*it->second.playerTime);
        for (const PersonKind& person : peopleRaced_)
            if (auto it = personTimes_.find({level, *bike, std::string(person.name)});
                it != personTimes_.end())
                times.insert(times.end(), it->second.begin(), it->second.end());
        for (double t : times) {
            if (t <= shortest) {
                shortest = t;
                shortestLevel = level;
            }
            if (t >= longest) {
                longest = t;
                longestLevel = level;
            }
            // One report per level is enough, so the rest of its times are skipped. The range
            // gathered above is then incomplete, but it is shown only when no time was out of
            // bounds.
            if (t < kShortestRace || t > kLongestRace) {
                rule.holds = false;
                rule.detail +=
                    Level(level) + " on bike " + std::to_string(*bike) + " lasts " + Seconds(t) + "; ";
                break;
            }
        }
    }
    // Level 0 means that no time was seen, and the detail then stays empty.
    if (rule.holds && shortestLevel)
        rule.detail = "from " + Seconds(shortest) + " (" + Level(shortestLevel) + ") to " + Seconds(longest) +
                      " (" + Level(longestLevel) + ")";
    return rule;
}

// Gives no rule unless both levels were raced on bike 1. Win shares are compared by multiplying
// out, which avoids fractions: of 20 seeds, 18 wins on level 1 give 180 against 180 and pass, 17
// give 170 and fail.
std::optional<BalanceRule> BalanceMatrix::NewPlayerRule(const PersonKind& person, int levelTwoWins) const {
    Tally first = PersonTally(1, 1, person.name), second = PersonTally(2, 1, person.name);
    if (!first.races || !second.races) return std::nullopt;
    const bool reacting = person.policy == ShiftPolicy::Reactive;
    // Rounded before the cast, which would otherwise cut a product just under a whole number down
    // by one.
    const std::string ms = std::to_string(static_cast<int>(std::round(person.timingSD * 1000)));
    BalanceRule rule{reacting ? "a reactive new player (pressing 150-250 ms after the \"now\" lamp)"
                              : "a new player (anticipating, " + ms + " ms)",
                     true, ""};
    rule.name += " wins level 1 on bike 1 in at least 9 of 10 seeds and level 2 in at least " +
                 std::to_string(levelTwoWins) + " of 10";
    // Counted in tenths of the seeds raced.
    rule.holds = first.wins * 10 >= 9 * first.races && second.wins * 10 >= levelTwoWins * second.races;
    rule.detail = "level 1: " + std::to_string(first.wins) + " of " + std::to_string(first.races) +
                  ", level 2: " + std::to_string(second.wins) + " of " + std::to_string(second.races);
    return rule;
}

std::optional<BalanceRule> BalanceMatrix::CareerRule() const {
    if (careers_.empty()) return std::nullopt;
    BalanceRule rule{
        "a practised player finishes the campaign, buying bikes as they become affordable, with at most a "
        "quarter of its races lost and no level lost more than three times in a row",
        true, ""};
    // The worst career is kept as a fraction, losses over races, starting at 0 of 1 so that the
    // first career with a loss replaces it.
    int mostLost = 0, racesThen = 1, longestRun = 0;
    for (const CampaignSummary& c : careers_) {
        const int lost = c.races - c.wins;
        const std::string seed = "seed " + std::to_string(c.seed);
        if (!c.completed) {
            rule.holds = false;
            rule.detail += seed + " stopped: " + c.stoppedBy + "; ";
        } else if (lost * 4 > c.races) {
            rule.holds = false;
            rule.detail += seed + " lost " + std::to_string(lost) + " of " + std::to_string(c.races) + "; ";
        } else if (c.longestLosingRun > kMostLossesInARow) {
            rule.holds = false;
            rule.detail += seed + " lost a level " + std::to_string(c.longestLosingRun) + " times in a row; ";
        }
        // Compares shares of races lost, not counts: 3 of 10 replaces 8 of 40, because 3 × 40 =
        // 120 exceeds 8 × 10 = 80.
        if (lost * racesThen > mostLost * c.races) {
            mostLost = lost;
            racesThen = c.races;
        }
        longestRun = std::max(longestRun, c.longestLosingRun);
    }
    if (rule.holds)
        rule.detail = std::to_string(careers_.size()) + " careers: at most " + std::to_string(mostLost) +
                      " of " + std::to_string(racesThen) + " races lost, at most " +
                      std::to_string(longestRun) + " losses in a row";
    return rule;
}

}  // namespace redline
