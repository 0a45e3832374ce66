// The balance rules read off the matrix: first on a small table raced on the real scene, then on
// hand-made tables that break one rule each, so that a rule which cannot fail would show.

#include "app/autoplay/balance_matrix.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace redline::testing {
namespace {

BalanceRule Find(const std::vector<BalanceRule>& rules, const std::string& start) {
    for (const BalanceRule& r : rules)
        if (r.name.rfind(start, 0) == 0) return r;
    ADD_FAILURE() << "no rule starting \"" << start << "\"";
    return {};
}

TEST(BalanceMatrix, TheFirstBossNeedsANewBikeAndLateShiftingLosesOnIt) {
    MatrixSettings settings;
    settings.levels = {3, 4, 5};
    settings.bikes = {1, 2, 3, 4};
    settings.policies = {ShiftPolicy::Perfect, ShiftPolicy::Good, ShiftPolicy::Late};
    settings.people = {};
    settings.careerSeeds = 0;
    BalanceMatrix m = BalanceMatrix::Run(settings);

    EXPECT_EQ(m.LowestWinningBike(3, ShiftPolicy::Perfect), 2);
    EXPECT_EQ(m.LowestWinningBike(4, ShiftPolicy::Perfect), 3) << "the boss asks for the next bike";
    EXPECT_EQ(m.LowestWinningBike(5, ShiftPolicy::Perfect), 3);
    for (int level : {3, 4, 5}) {
        int lowest = *m.LowestWinningBike(level, ShiftPolicy::Perfect);
        EXPECT_FALSE(m.Won(level, lowest, ShiftPolicy::Late)) << "level " << level;
        EXPECT_FALSE(m.Won(level, lowest, ShiftPolicy::Good))
            << "good shifting needs a better bike, level " << level;
        EXPECT_TRUE(m.Won(level, lowest + 1, ShiftPolicy::Perfect))
            << "a better bike wins too, level " << level;
    }
    for (const BalanceRule& r : m.Rules()) EXPECT_TRUE(r.holds) << r.name << ": " << r.detail;

    nlohmann::json j = m.ToJson();
    ASSERT_EQ(j["levels"].size(), 3u);
    EXPECT_EQ(j["levels"][1]["level"], 4);
    EXPECT_EQ(j["levels"][1]["boss"], true);
    EXPECT_EQ(j["levels"][1]["lowest"]["perfect"], 3);
    EXPECT_EQ(j["levels"][1]["wins"]["perfect"], nlohmann::json({3, 4}));
    EXPECT_EQ(j["levels"][1]["margin"]["perfect"].size(), 4u);
}

RaceResult Result(int level, int bike, ShiftPolicy policy, bool won) {
    RaceResult r;
    r.level = level;
    r.bike = bike;
    r.policy = policy;
    r.won = won;
    return r;
}

// Lowest winning bike per level under each policy, as a table of wins for bikes 1..6.
BalanceMatrix Table(const std::vector<std::pair<int, std::array<int, 3>>>& lowest) {
    BalanceMatrix m;
    for (const auto& [level, low] : lowest)
        for (int bike = 1; bike <= 6; ++bike) {
            m.Add(Result(level, bike, ShiftPolicy::Perfect, low[0] && bike >= low[0]));
            m.Add(Result(level, bike, ShiftPolicy::Good, low[1] && bike >= low[1]));
            m.Add(Result(level, bike, ShiftPolicy::Late, low[2] && bike >= low[2]));
        }
    return m;
}

TEST(BalanceRules, EachRuleFailsWhereTheTableBreaksIt) {
    // {level, {lowest perfect, lowest good, lowest late}}; 0: no bike wins.
    BalanceMatrix good = Table({{2, {1, 2, 3}}, {3, {2, 3, 4}}, {4, {3, 4, 5}}, {5, {3, 4, 5}}});
    for (const BalanceRule& r : good.Rules()) EXPECT_TRUE(r.holds) << r.name << ": " << r.detail;

    BalanceMatrix easier = Table({{2, {1, 2, 3}}, {3, {3, 4, 5}}, {4, {2, 3, 4}}, {5, {4, 5, 6}}});
    BalanceRule perfect = Find(easier.Rules(), "every level has a lowest bike");
    EXPECT_FALSE(perfect.holds);
    EXPECT_NE(perfect.detail.find("level 4"), std::string::npos) << perfect.detail;
    EXPECT_FALSE(Find(easier.Rules(), "boss levels").holds) << "level 4 asks for a lower bike than level 3";

    BalanceMatrix unwinnable = Table({{2, {1, 2, 3}}, {3, {0, 0, 0}}});
    EXPECT_FALSE(Find(unwinnable.Rules(), "every level has a lowest bike").holds);

    BalanceMatrix lateWins = Table({{2, {1, 2, 1}}, {3, {2, 3, 4}}});
    BalanceRule late = Find(lateWins.Rules(), "on the lowest perfect bike");
    EXPECT_FALSE(late.holds);
    EXPECT_NE(late.detail.find("level 2"), std::string::npos) << late.detail;
    BalanceMatrix firstLevelLate = Table({{1, {1, 1, 1}}, {2, {1, 2, 3}}});
    EXPECT_TRUE(Find(firstLevelLate.Rules(), "on the lowest perfect bike").holds)
        << "level 1 may be won late";

    BalanceMatrix goodIsEnough = Table({{2, {1, 1, 3}}, {3, {2, 2, 4}}, {5, {3, 4, 5}}});
    BalanceRule goodRule = Find(goodIsEnough.Rules(), "good shifting");
    EXPECT_FALSE(goodRule.holds);
    EXPECT_EQ(goodRule.detail, "1 of 3 levels");

    BalanceMatrix stuck = Table({{2, {1, 2, 3}}, {3, {2, 0, 0}}});
    BalanceRule neverStuck = Find(stuck.Rules(), "every level is won with good shifting");
    EXPECT_FALSE(neverStuck.holds);
    EXPECT_NE(neverStuck.detail.find("level 3"), std::string::npos) << neverStuck.detail;

    // A boss that only needs near-perfect shifting: same bike as before, good shifting needs more.
    BalanceMatrix nearPerfect = Table({{3, {3, 4, 5}}, {4, {3, 6, 6}}, {5, {3, 4, 5}}});
    EXPECT_TRUE(Find(nearPerfect.Rules(), "boss levels").holds);
}

}  // namespace
}  // namespace redline::testing
