#include "frontend/results/reward_money.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/log.h"

using namespace redline;
using nlohmann::json;

namespace {

// The rewards of content/economy.json, which the built-in table repeats so that a missing or damaged
// file keeps the balance; written out so that a changed reward fails here.
const std::vector<int> kShippedRewards = {300,  350,  400,  450,  500,  550,  600,  650,  700,  750,
                                          800,  850,  900,  950,  1000, 1050, 1100, 1150, 1200, 1250,
                                          1300, 1350, 1400, 1450, 1500, 1550, 1600, 1650, 1700, 1750};

json Rewards(int first) {
    json list = json::array();
    for (int i = 0; i < RewardMoney::kLevels; ++i) list.push_back(first + 10 * i);
    return list;
}

TEST(RewardMoney, AuthoredListIsReadPerLevel) {
    std::vector<std::string> errors;
    auto table = RewardMoney::Read({{"RewardMoney", Rewards(50)}}, errors);
    ASSERT_EQ(table.size(), 30u);
    EXPECT_EQ(table[0], 50);
    EXPECT_EQ(table[29], 340);
    EXPECT_TRUE(errors.empty());
}

TEST(RewardMoney, UnusableListsGiveOneErrorLineAndTheBuiltInTable) {
    json shortList = Rewards(0);
    shortList.erase(shortList.end() - 1);
    json negative = Rewards(0);
    negative[6] = -5;
    json fractional = Rewards(0);
    fractional[3] = 2.5;
    json huge = Rewards(0);
    huge[0] = 1LL << 40;
    for (const json& doc : {json::object(), json{{"RewardMoney", "lots"}}, json{{"RewardMoney", shortList}},
                            json{{"RewardMoney", negative}}, json{{"RewardMoney", fractional}},
                            json{{"RewardMoney", huge}}, json::array()}) {
        std::vector<std::string> errors;
        EXPECT_EQ(RewardMoney::Read(doc, errors), kShippedRewards) << doc.dump();
        ASSERT_EQ(errors.size(), 1u) << doc.dump();
        EXPECT_NE(errors[0].find("economy.json"), std::string::npos);
        EXPECT_NE(errors[0].find("RewardMoney"), std::string::npos);
    }
    EXPECT_EQ(RewardMoney::BuiltIn(), kShippedRewards);
}

TEST(RewardMoney, TheShippedEconomyFileIsUsable) {
    Log::Clear();
    auto table = RewardMoney::Load();
    EXPECT_EQ(table, kShippedRewards);
    EXPECT_FALSE(Log::Contains("economy.json"));
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i], table[i - 1]) << "level " << i + 1;
}

}  // namespace
