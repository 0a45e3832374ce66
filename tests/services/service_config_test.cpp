// The engagement settings of services.json: the shipped values as the built-in ones, and a value of
// the wrong shape keeps its built-in value with a line naming the field.

#include "services/service_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "param_names.h"

namespace redline::testing {
namespace {

using nlohmann::json;

// Pins the built-in settings to exact values where it can and to sizes elsewhere, so changing a
// shipped value means changing this test too.
TEST(ServiceConfigEngagement, TheShippedFileGivesTheBuildsIdentifiersAndMessages) {
    const ServiceConfig c = ServiceConfig::BuiltIn();
    EXPECT_EQ(c.storeLink, "market://details?id=");
    EXPECT_EQ(c.pushIds.Racing, "c4d2e8f1-9a3b-4b6c-a5d7-1e0f2b3c4d56");
    // A GUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(c.pushIds.Action.size(), 36u);
    EXPECT_EQ(c.notificationHours, 48);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(c.notifications.size(), 4u);
    EXPECT_EQ(c.notifications[0].rewardType, 1);
    EXPECT_EQ(c.notifications[0].coins, 250);
    EXPECT_EQ(c.notifications[1].rewardType, 0);
    EXPECT_EQ(c.leaderboardId, "CgkIrdln7qkbEAIQAQ");
    EXPECT_EQ(c.achievementIds.size(), 5u);
    EXPECT_EQ(c.unlockAchievementsInLvls, (std::vector<int>{1, 5, 10, 20, 30}));
    EXPECT_EQ(c.fbRewardCoins, 100);
    EXPECT_EQ(c.socialButtonCoins, 50);
}

// A document with one bad setting and nothing else, so the other settings must come from the
// built-in values as well.
struct BadValue {
    std::string name;
    json doc;
    std::string field;  // named by the error line
};

void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.name;
}

class ServiceConfigBadValue : public ::testing::TestWithParam<BadValue> {};

// Read reports problems through the errors list and still returns a usable configuration. Every
// row runs all the comparisons, which shows that one bad field does not disturb its neighbours.
TEST_P(ServiceConfigBadValue, KeepsTheBuiltInValueAndNamesTheField) {
    std::vector<std::string> errors;
    const ServiceConfig built = ServiceConfig::BuiltIn();
    const ServiceConfig c = ServiceConfig::Read(GetParam().doc, errors);
    // Stops the test on an empty list, since the next line reads its first element. Only that
    // first error has to name the field.
    ASSERT_FALSE(errors.empty()) << GetParam().doc.dump();
    EXPECT_NE(errors[0].find(GetParam().field), std::string::npos) << errors[0];
    EXPECT_EQ(c.storeLink, built.storeLink);
    EXPECT_EQ(c.pushIds.Driving, built.pushIds.Driving);
    EXPECT_EQ(c.notifications.size(), built.notifications.size());
    EXPECT_EQ(c.notificationHours, built.notificationHours);
    EXPECT_EQ(c.leaderboardId, built.leaderboardId);
    EXPECT_EQ(c.achievementIds, built.achievementIds);
    EXPECT_EQ(c.unlockAchievementsInLvls, built.unlockAchievementsInLvls);
}

// Some rows are well-formed JSON with unusable content: zero hours, a message with blank text,
// four achievement ids where the built-in list has five, eleven levels, or level 0. A list is
// refused as a whole, so the message row keeps all four built-in messages. json::array is spelled
// out because nested braces could otherwise be read as an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceConfigBadValue,
    ::testing::Values(
        BadValue{"store_link_of_a_file", {{"store_link", "file:///etc/"}}, "store_link"},
        BadValue{"push_id_not_a_guid", {{"push", {{"Driving", "not-a-guid"}}}}, "Driving"},
        BadValue{"zero_hours", {{"notifications", {{"duration", 0}}}}, "duration"},
        BadValue{
            "no_usable_message", {{"notifications", {{"messages", json::array({{{"text", ""}}})}}}}, "text"},
        BadValue{"short_leaderboard", {{"play_services", {{"leaderboard", "Cgk"}}}}, "leaderboard"},
        BadValue{"four_achievements",
                 {{"play_services", {{"achievements", json::array({"a", "b", "c", "d"})}}}},
                 "achievements"},
        BadValue{"eleven_levels",
                 {{"play_services",
                   {{"UnlockAchievementsInLvls", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})}}}},
                 "UnlockAchievementsInLvls"},
        BadValue{"level_zero",
                 {{"play_services", {{"UnlockAchievementsInLvls", json::array({0})}}}},
                 "UnlockAchievementsInLvls"}),
    PrintedName());

}  // namespace
}  // namespace redline::testing
