#pragma once
// Every level raced with every bike under every shifting policy, and the balance rules read off
// the table: each level has a lowest bike that wins it with perfect shifting, never lower than the
// level before's; the boss levels need a better bike or near-perfect shifting than the levels
// around them; on that lowest bike, always shifting late loses every level from 2 on; good
// shifting needs a better bike than perfect shifting on most levels; and good shifting wins every
// level on some bike, so that a good player who replays for coins is never stuck.
//
// Each race runs on a fresh engine with a fresh in-memory profile and the track scene without its
// scenery, and stops once both bikes have crossed the line.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/race_result.h"
#include "app/autoplay/shift_policy.h"

namespace redline {

struct MatrixSettings {
    std::vector<int> levels;  // empty: every level of content/levels.json
    std::vector<int> bikes;   // empty: every garage bike of content/bikes.json
    std::vector<ShiftPolicy> policies{ShiftPolicies::kAll.begin(), ShiftPolicies::kAll.end()};
    std::string scene{};  // empty: the quick race's track of content/tracks.json
    std::uint64_t seed = 1;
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
                                             const std::string& scene, std::uint64_t seed);

    void Add(const RaceResult& race);
    [[nodiscard]] bool Won(int level, int bike, ShiftPolicy policy) const;
    // The lowest bike of the table that wins the level under the policy.
    [[nodiscard]] std::optional<int> LowestWinningBike(int level, ShiftPolicy policy) const;
    [[nodiscard]] std::vector<BalanceRule> Rules() const;
    [[nodiscard]] nlohmann::json ToJson() const;

    [[nodiscard]] const std::vector<int>& levels() const { return levels_; }
    [[nodiscard]] const std::vector<int>& bikes() const { return bikes_; }

  private:
    struct Key {
        int level;
        int bike;
        ShiftPolicy policy;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, RaceResult> races_;
    std::vector<int> levels_;
    std::vector<int> bikes_;
    std::vector<ShiftPolicy> policies_;
};

}  // namespace redline
