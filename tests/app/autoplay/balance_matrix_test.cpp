// The balance rules read off the matrix: first on a small table raced on the real scene, then on
// hand-made tables that break one rule each, so that a rule which cannot fail would show.

#include "app/autoplay/balance_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace redline::testing {
namespace {

// Checks the verdicts a BalanceMatrix draws from its races. One test lets the matrix race a small
// set of levels, bikes and policies itself; the others fill a matrix by hand with Add and
// AddCareer, ask for its Rules, and pick one out by the first words of its name. Most hand-made
// tables sit on or just past a bound, so a rule that moved its bound or ignored its input would be
// noticed.
BalanceRule Find(const std::vector<BalanceRule>& rules, const std::string& start) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The first match is returned, so a prefix must be long enough to tell apart rules that
    // both begin with "every level".
    for (const BalanceRule& r : rules)
        if (r.name.rfind(start, 0) == 0) return r;
    // Recorded as a non-fatal failure, since GoogleTest's fatal assertions cannot be used in a
    // function that returns a value.
    ADD_FAILURE() << "no rule starting \"" << start << "\"";
    return {};
}

// Unlike Find, a missing rule is no failure here, so a test can assert that a rule is not stated.
bool Has(const std::vector<BalanceRule>& rules, const std::string& start) {
    return std::any_of(rules.begin(), rules.end(),
                       [&](const BalanceRule& r) { return r.name.rfind(start, 0) == 0; });
}

TEST(BalanceMatrix, TheFirstBossNeedsANewBikeAndLateShiftingLosesOnIt) {
    MatrixSettings settings;
    settings.levels = {3, 4, 5};
    // Bike 4 is needed by the check of the next bike up: levels 4 and 5 are first won on bike 3,
    // and 3 + 1 = 4.
    settings.bikes = {1, 2, 3, 4};
    settings.policies = {ShiftPolicy::Perfect, ShiftPolicy::Good, ShiftPolicy::Late};
    // No people and no careers: only the 3 x 4 x 3 combinations of level, bike and policy are
    // asked for.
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
    // Levels keep the order of the settings, so index 1 is level 4.
    EXPECT_EQ(j["levels"][1]["level"], 4);
    EXPECT_EQ(j["levels"][1]["boss"], true);
    EXPECT_EQ(j["levels"][1]["lowest"]["perfect"], 3);
    EXPECT_EQ(j["levels"][1]["wins"]["perfect"], nlohmann::json({3, 4}));
    // The margin has an entry for each of the four bikes raced, while the wins above list just the
    // two that won.
    EXPECT_EQ(j["levels"][1]["margin"]["perfect"].size(), 4u);
}

// Leaves the times unset; PersonRace and PersonTable fill in the player's time.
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
            // The first test keeps 0 meaning "no bike": without it, bike >= 0 would make every
            // bike win. With 3, bikes 3 to 6 win.
            m.Add(Result(level, bike, ShiftPolicy::Perfect, low[0] && bike >= low[0]));
            m.Add(Result(level, bike, ShiftPolicy::Good, low[1] && bike >= low[1]));
            m.Add(Result(level, bike, ShiftPolicy::Late, low[2] && bike >= low[2]));
        }
    return m;
}

TEST(BalanceRules, EachRuleFailsWhereTheTableBreaksIt) {
    // {level, {lowest perfect, lowest good, lowest late}}; 0: no bike wins.
    BalanceMatrix good = Table({{2, {1, 2, 3}}, {3, {2, 3, 4}}, {4, {3, 4, 5}}, {5, {3, 4, 5}}});
    // The control: each rule holds on this table, so the failures below come from what the other
    // tables change.
    for (const BalanceRule& r : good.Rules()) EXPECT_TRUE(r.holds) << r.name << ": " << r.detail;

    // Level 3 needs bike 3 but level 4 only bike 2, so the lowest bike goes down as the levels go
    // up.
    BalanceMatrix easier = Table({{2, {1, 2, 3}}, {3, {3, 4, 5}}, {4, {2, 3, 4}}, {5, {4, 5, 6}}});
    BalanceRule perfect = Find(easier.Rules(), "every level has a lowest bike");
    EXPECT_FALSE(perfect.holds);
    EXPECT_NE(perfect.detail.find("level 4"), std::string::npos) << perfect.detail;
    EXPECT_FALSE(Find(easier.Rules(), "boss levels").holds) << "level 4 asks for a lower bike than level 3";

    BalanceMatrix unwinnable = Table({{2, {1, 2, 3}}, {3, {0, 0, 0}}});
    EXPECT_FALSE(Find(unwinnable.Rules(), "every level has a lowest bike").holds);

    // On level 2 late shifting wins on bike 1, the same bike perfect shifting needs; level 3 keeps
    // them apart, 4 against 2, so the detail has to name level 2.
    BalanceMatrix lateWins = Table({{2, {1, 2, 1}}, {3, {2, 3, 4}}});
    BalanceRule late = Find(lateWins.Rules(), "on the lowest perfect bike");
    EXPECT_FALSE(late.holds);
    EXPECT_NE(late.detail.find("level 2"), std::string::npos) << late.detail;
    BalanceMatrix firstLevelLate = Table({{1, {1, 1, 1}}, {2, {1, 2, 3}}});
    EXPECT_TRUE(Find(firstLevelLate.Rules(), "on the lowest perfect bike").holds)
        << "level 1 may be won late";

    // Good shifting wins on the lowest perfect bike on levels 2 and 3, and needs a better one only
    // on level 5 (4 against 3): one level of three.
    BalanceMatrix goodIsEnough = Table({{2, {1, 1, 3}}, {3, {2, 2, 4}}, {5, {3, 4, 5}}});
    BalanceRule goodRule = Find(goodIsEnough.Rules(), "good shifting");
    EXPECT_FALSE(goodRule.holds);
    EXPECT_EQ(goodRule.detail, "1 of 3 levels");

    // Perfect shifting still wins level 3 from bike 2, so what breaks is that good shifting wins
    // it on no bike.
    BalanceMatrix stuck = Table({{2, {1, 2, 3}}, {3, {2, 0, 0}}});
    BalanceRule neverStuck = Find(stuck.Rules(), "every level is won with good shifting");
    EXPECT_FALSE(neverStuck.holds);
    EXPECT_NE(neverStuck.detail.find("level 3"), std::string::npos) << neverStuck.detail;

    // A boss that only needs near-perfect shifting: same bike as before, good shifting needs more.
    BalanceMatrix nearPerfect = Table({{3, {3, 4, 5}}, {4, {3, 6, 6}}, {5, {3, 4, 5}}});
    EXPECT_TRUE(Find(nearPerfect.Rules(), "boss levels").holds);
}

// The result is given no person's name, so the policy and the timing spread are what can tie it to
// its person; both must be copied.
RaceResult PersonRace(int level, const PersonKind& person, bool won, double seconds = 10) {
    RaceResult r = Result(level, 1, person.policy, won);
    r.timingSD = person.timingSD;
    r.playerTime = seconds;
    return r;
}

// Perfect wins levels 1 and 2 on bike 1; the person wins `first` and `second` of ten seeds there.
BalanceMatrix PersonTable(const PersonKind& person, int first, int second) {
    BalanceMatrix m;
    for (int level : {1, 2}) {
        RaceResult perfect = Result(level, 1, ShiftPolicy::Perfect, true);
        perfect.playerTime = 10;
        m.Add(perfect);
        // Exactly the asked number of seeds win: with 7, seeds 0 to 6 win and 7 to 9 lose.
        for (int seed = 0; seed < 10; ++seed)
            m.Add(PersonRace(level, person, seed < (level == 1 ? first : second)));
    }
    return m;
}

TEST(BalanceRules, APersonsRuleFailsWhenTheirWinsOnTheFirstLevelsFallShort) {
    struct Case {
        PersonKind person;
        int first, second;
        bool holds;
    };
    // Each bound is tried at its edge and one win below: 9 and 7 of ten for the new player, 5 on
    // level 2 for the reactive one. The 8 and 10 case shows that a strong second level does not
    // make up for a weak first.
    const Case cases[] = {
        {PersonKinds::kNewPlayer, 9, 7, true},   {PersonKinds::kNewPlayer, 8, 10, false},
        {PersonKinds::kNewPlayer, 10, 6, false}, {PersonKinds::kReactive, 9, 5, true},
        {PersonKinds::kReactive, 9, 4, false},
    };
    for (const Case& c : cases) {
        BalanceMatrix m = PersonTable(c.person, c.first, c.second);
        EXPECT_EQ(m.PersonTally(2, 1, c.person.name).wins, c.second);
        // Neither name is a prefix of the other, so Find cannot mix up the two rules.
        const std::string start =
            c.person.policy == ShiftPolicy::Reactive ? "a reactive new player" : "a new player";
        BalanceRule rule = Find(m.Rules(), start);
        EXPECT_EQ(rule.holds, c.holds)
            << c.person.name << " " << c.first << "/" << c.second << ": " << rule.detail;
        EXPECT_NE(rule.detail.find("level 2: " + std::to_string(c.second) + " of 10"), std::string::npos)
            << rule.detail;
    }
    BalanceMatrix practisedOnly = PersonTable(PersonKinds::kPractised, 10, 10);
    EXPECT_FALSE(Has(practisedOnly.Rules(), "a new player")) << "no new player raced, no rule";
}

TEST(BalanceRules, ACareerOrARaceOutsideItsBoundsBreaksItsRule) {
    auto career = [](bool completed, int races, int wins, int run) {
        CampaignSummary c;
        c.completed = completed;
        c.races = races;
        c.wins = wins;
        c.longestLosingRun = run;
        // A fixed seed, so that the expected details can name it.
        c.seed = 4;
        if (!completed) c.stoppedBy = "level 30 is lost even with bike 15";
        return c;
    };
    struct Case {
        CampaignSummary c;
        bool holds;
        const char* detail;
    };
    // Losing 40 - 30 = 10 races of 40 is exactly a quarter and still holds. Each later case breaks
    // one bound alone: 11 losses, a run of 4, or a career that stopped with only 5 of 50 lost.
    const Case cases[] = {
        {career(true, 40, 30, 3), true, "1 careers: at most 10 of 40 races lost, at most 3 losses in a row"},
        {career(true, 40, 29, 2), false, "seed 4 lost 11 of 40"},
        {career(true, 40, 35, 4), false, "seed 4 lost a level 4 times in a row"},
        {career(false, 50, 45, 3), false, "seed 4 stopped: level 30"},
    };
    for (const Case& c : cases) {
        BalanceMatrix m = PersonTable(PersonKinds::kPractised, 10, 10);
        EXPECT_FALSE(Has(m.Rules(), "a practised player")) << "no career raced, no rule";
        m.AddCareer(c.c);
        BalanceRule rule = Find(m.Rules(), "a practised player");
        EXPECT_EQ(rule.holds, c.holds) << rule.detail;
        EXPECT_NE(rule.detail.find(c.detail), std::string::npos) << rule.detail;
    }

    BalanceMatrix slow = PersonTable(PersonKinds::kPractised, 10, 10);
    EXPECT_TRUE(Find(slow.Rules(), "races last").holds) << Find(slow.Rules(), "races last").detail;
    // The race is a lost one, so the length rule has to look at more than wins. The other races
    // here last 10 s, which leaves this one for the detail to name.
    slow.Add(PersonRace(2, PersonKinds::kNewPlayer, false, 15.2));
    BalanceRule length = Find(slow.Rules(), "races last");
    EXPECT_FALSE(length.holds);
    EXPECT_NE(length.detail.find("level 2 on bike 1 lasts 15.20 s"), std::string::npos) << length.detail;
}

}  // namespace
}  // namespace redline::testing
