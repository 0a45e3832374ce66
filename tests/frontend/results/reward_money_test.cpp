#include "frontend/results/reward_money.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

using namespace redline;
using nlohmann::json;

namespace {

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
        EXPECT_EQ(RewardMoney::Read(doc, errors), RewardMoney::BuiltIn()) << doc.dump();
        ASSERT_EQ(errors.size(), 1u) << doc.dump();
        EXPECT_NE(errors[0].find("economy.json"), std::string::npos);
        EXPECT_NE(errors[0].find("RewardMoney"), std::string::npos);
    }
    EXPECT_EQ(RewardMoney::BuiltIn().size(), 30u);
}

TEST(RewardMoney, TheShippedEconomyFileIsUsable) {
    Log::Clear();
    auto table = RewardMoney::Load();
    EXPECT_EQ(table.size(), 30u);
    EXPECT_FALSE(Log::Contains("economy.json"));
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i], table[i - 1]) << "level " << i + 1;
}

}  // namespace
