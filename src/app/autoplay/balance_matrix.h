#pragma once
// Every level raced with every bike under every shifting policy, and the balance rules read off
// the table: each level has a lowest bike that wins it with perfect shifting, never lower than the
// level before's; the boss levels need a better bike or near-perfect shifting than the levels
// around them; on that lowest bike, always shifting late loses every level from 2 on; good
// shifting needs a better bike than perfect shifting on most levels; good shifting wins every
// level on some bike, so that a good player who replays for coins is never stuck; and races last
// 6 to 15 s after the launch.
//
// The people (see PersonKind) race every level and bike over a number of seeds, which gives each a
// win rate: a new player wins level 1 on bike 1 nine times in ten and level 2 seven times in ten
// anticipating the needle, nine and five times in ten reacting to the shift light; and a practised
// player's careers, one per seed, lose at most a quarter of their races and no level more than
// three times in a row.
//
// Each race runs on a fresh engine with a fresh in-memory profile and the track scene without its
// scenery, and stops once both bikes have crossed the line; races and careers are independent, so
// they run in worker processes (ProcessPool).

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/autoplay/race_result.h"
#include "app/autoplay/shift_policy.h"
#include "app/campaign_bot.h"

namespace redline {

// A kind of simulated person the matrix races.
struct PersonKind {
    std::string_view name;
    ShiftPolicy policy;
    double timingSD;  // s
};

class PersonKinds {
  public:
    PersonKinds() = delete;
    static constexpr PersonKind kPractised{"practised", ShiftPolicy::Human, 0.050};
    static constexpr PersonKind kNewPlayer{"new_player", ShiftPolicy::Human, 0.100};
    static constexpr PersonKind kReactive{"reactive", ShiftPolicy::Reactive, 0.100};
    static constexpr std::array<PersonKind, 3> kAll{kPractised, kNewPlayer, kReactive};
};

struct MatrixSettings {
    std::vector<int> levels;  // empty: every level of content/levels.json
    std::vector<int> bikes;   // empty: every garage bike of content/bikes.json
    std::vector<ShiftPolicy> policies{ShiftPolicies::kExact.begin(), ShiftPolicies::kExact.end()};
    std::string scene{};  // empty: the quick race's track of content/tracks.json
    std::uint64_t seed = 1;
    // Each kind of person races every level and bike with seeds 1 to personSeeds.
    std::vector<PersonKind> people{PersonKinds::kAll.begin(), PersonKinds::kAll.end()};
    int personSeeds = 20;
    // Careers of the practised player, seeds 1 to this.
    int careerSeeds = 10;
    int workers = 1;  // processes the races run in
};

struct BalanceRule {
    std::string name;
    bool holds = false;
    std::string detail;  // where it fails, or the count it rests on
};

class BalanceMatrix {
  public:
    // Races the whole table.
    [[nodiscard]] static BalanceMatrix Run(const MatrixSettings& settings);
    // One race, as the matrix runs it.
    [[nodiscard]] static RaceResult RaceOnce(int level, int bike, ShiftPolicy policy,
                                             const std::string& scene, std::uint64_t seed,
                                             double timingSD = 0);
    // One career from a fresh profile, as the matrix runs it.
    [[nodiscard]] static CampaignSummary CareerOnce(const PersonKind& person, std::uint64_t seed);

    void Add(const RaceResult& race);
    void AddCareer(const CampaignSummary& career);
    [[nodiscard]] bool Won(int level, int bike, ShiftPolicy policy) const;
    // The lowest bike of the table that wins the level under the policy.
    [[nodiscard]] std::optional<int> LowestWinningBike(int level, ShiftPolicy policy) const;
    // Races the person won on the level and bike, and races run; {0, 0} when none were.
    struct Tally {
        int wins = 0;
        int races = 0;
    };
    [[nodiscard]] Tally PersonTally(int level, int bike, std::string_view person) const;
    [[nodiscard]] std::vector<BalanceRule> Rules() const;
    [[nodiscard]] nlohmann::json ToJson() const;

    [[nodiscard]] const std::vector<int>& levels() const { return levels_; }
    [[nodiscard]] const std::vector<int>& bikes() const { return bikes_; }
    [[nodiscard]] const std::vector<CampaignSummary>& careers() const { return careers_; }

  private:
    struct Key {
        int level;
        int bike;
        ShiftPolicy policy;
        auto operator<=>(const Key&) const = default;
    };
    struct PersonKey {
        int level;
        int bike;
        std::string person;
        // Spelled out: the browser build's standard library has no three-way comparison of strings.
        bool operator<(const PersonKey& o) const {
            return std::tie(level, bike, person) < std::tie(o.level, o.bike, o.person);
        }
    };
    // The kind a person's race belongs to, by its policy and timing; none for an exact policy.
    [[nodiscard]] static std::optional<PersonKind> KindOf(ShiftPolicy policy, std::optional<double> timingSD);
    void Note(int level, int bike);

    // Rules read off the table (balance_rules.cpp).
    [[nodiscard]] BalanceRule PerfectLadderRule() const;
    [[nodiscard]] BalanceRule BossRule() const;
    [[nodiscard]] BalanceRule LateRule() const;
    [[nodiscard]] BalanceRule NeverStuckRule() const;
    [[nodiscard]] BalanceRule GoodNeedsMoreRule() const;
    [[nodiscard]] BalanceRule RaceLengthRule() const;
    [[nodiscard]] std::optional<BalanceRule> NewPlayerRule(const PersonKind& person, int levelTwoWins) const;
    [[nodiscard]] std::optional<BalanceRule> CareerRule() const;

    std::map<Key, RaceResult> races_;
    std::map<PersonKey, Tally> people_;
    std::map<PersonKey, std::vector<double>> personTimes_;  // s, races that reached the line
    std::vector<CampaignSummary> careers_;
    std::vector<int> levels_;
    std::vector<int> bikes_;
    std::vector<ShiftPolicy> policies_;
    std::vector<PersonKind> peopleRaced_;
};

}  // namespace redline
