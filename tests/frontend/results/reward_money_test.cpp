/*
 * Checks how a reward table is built from a parsed JSON document. A usable list is taken entry by
 * entry, an unusable one is replaced whole by the built-in table, and one of the wrong length is
 * cut or filled up from that table. Read reports through the caller's error vector, while the test
 * of Load looks in the shared log and therefore clears it first.
 */
#include "frontend/results/reward_money.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/log.h"
#include "race_flow/content/level_content.h"

using namespace redline;
using nlohmann::json;

namespace {

// The rewards of content/economy.json, which the built-in table repeats so that a missing or damaged
// file keeps the balance; written out so that a changed reward fails here.
const std::vector<int> kShippedRewards = {300,  350,  400,  450,  500,  550,  600,  650,  700,  750,
                                          800,  850,  900,  950,  1000, 1050, 1100, 1150, 1200, 1250,
                                          1300, 1350, 1400, 1450, 1500, 1550, 1600, 1650, 1700, 1750};

constexpr int kLevels = 30;

// A rising list that is easy to check by hand: Rewards(50) starts at 50 and ends at 50 + 10 * 29 =
// 340 for level 30.
json Rewards(int first, int levels = kLevels) {
    json list = json::array();
    for (int i = 0; i < levels; ++i) list.push_back(first + 10 * i);
    return list;
}

TEST(RewardMoney, AuthoredListIsReadPerLevel) {
    std::vector<std::string> errors;
    auto table = RewardMoney::Read({{"RewardMoney", Rewards(50)}}, kLevels, errors);
    ASSERT_EQ(table.size(), 30u);
    EXPECT_EQ(table[0], 50);
    EXPECT_EQ(table[29], 340);
    EXPECT_TRUE(errors.empty());
}

TEST(RewardMoney, UnusableListsGiveOneErrorLineAndTheBuiltInTable) {
    // One bad entry is enough to reject the other 29 as well. The three lists each break a
    // different rule: below zero, not a whole number, and a whole number too large for an int.
    json negative = Rewards(0);
    negative[6] = -5;
    json fractional = Rewards(0);
    fractional[3] = 2.5;
    json huge = Rewards(0);
    huge[0] = 1LL << 40;
    for (const json& doc : {json::object(), json{{"RewardMoney", "lots"}}, json{{"RewardMoney", negative}},
                            json{{"RewardMoney", fractional}}, json{{"RewardMoney", huge}}, json::array()}) {
        // A new vector for each document, so that the count of one error belongs to this document
        // alone.
        std::vector<std::string> errors;
        EXPECT_EQ(RewardMoney::Read(doc, kLevels, errors), kShippedRewards) << doc.dump();
        ASSERT_EQ(errors.size(), 1u) << doc.dump();
        EXPECT_NE(errors[0].find("economy.json"), std::string::npos);
        EXPECT_NE(errors[0].find("RewardMoney"), std::string::npos);
    }
    EXPECT_EQ(RewardMoney::BuiltIn(kLevels), kShippedRewards);
    // The built-in table goes on in steps of 50 after 1750, so levels 31 and 32 pay 1800 and 1850.
    std::vector<int> longer = kShippedRewards;
    longer.insert(longer.end(), {1800, 1850});
    EXPECT_EQ(RewardMoney::BuiltIn(32), longer) << "a level past the shipped ones pays one more step";
}

// The level count is levels.json's: a level past the list keeps its built-in reward, and a reward
// for a level that does not exist is reported.
TEST(RewardMoney, OneRewardPerLevelOfTheGame) {
    const json doc = {{"RewardMoney", Rewards(100, 3)}};
    struct Case {
        int levels;
        std::vector<int> expected;
        const char* error;  // nullptr: none
    };
    // With 5 levels and 3 authored rewards, levels 4 and 5 take the built-in 450 and 500, the
    // fourth and fifth entries of kShippedRewards.
    const Case cases[] = {
        {3, {100, 110, 120}, nullptr},
        {2, {100, 110}, "expected 2 rewards, got 3; levels.json has no level for the rest"},
        {5, {100, 110, 120, 450, 500}, "expected 5 rewards, got 3; the others keep their built-in reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        std::vector<std::string> errors;
        EXPECT_EQ(RewardMoney::Read(doc, c.levels, errors), c.expected);
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

TEST(RewardMoney, TheShippedEconomyFileIsUsable) {
    Log::Clear();
    auto table = RewardMoney::Load();
    EXPECT_EQ(table, kShippedRewards);
    EXPECT_FALSE(Log::Contains("economy.json"));
    // Equal neighbours pass; a later level that pays less than the one before it fails.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i], table[i - 1]) << "level " << i + 1;
}

}  // namespace
