// Reading content/levels.json: the shipped levels are real drag distances run in order, and a bad
// value names the file, the level and the field and keeps the built-in value.

#include "race_flow/content/level_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "content_summary.h"
#include "param_names.h"

namespace redline::testing {
namespace {

using nlohmann::json;

constexpr const char* kFile = "test_levels.json";

json Document() {
    json doc;
    for (int n = 1; n <= 30; ++n)
        doc["levels"].push_back(
            {{"level", n}, {"startZ", 0}, {"finishZ", 402}, {"opponent", "Opponent" + std::to_string(n)}});
    return doc;
}

TEST(LevelContent, TheShippedLevelsAreEighthOrQuarterMilesWithTheirOwnOpponents) {
    LevelContent levels = LevelContent::Load();
    ASSERT_TRUE(levels.errors.empty()) << levels.errors.front();
    ASSERT_EQ(levels.levels.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        const LevelRecord& r = levels.levels[n - 1];
        EXPECT_EQ(r.number, n);
        EXPECT_TRUE(r.length() == 201 || r.length() == 402) << "level " << n;
        EXPECT_TRUE(LevelContent::IsNumeralStyle(r.numerals));
        EXPECT_EQ(r.opponent, "Opponent" + std::to_string(n));
        // The finish view looks back at the line from beside it.
        EXPECT_GT(std::abs(r.finishCameraOffset.x), 4) << "level " << n;
    }
}

struct BadLevel {
    const char* what;
    int level;
    json patch;
    const char* field;
};

inline void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.what;
}

class LevelContentBadValue : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelContentBadValue, NamesFileLevelAndFieldAndKeepsTheBuiltInValue) {
    const BadLevel& c = GetParam();
    json doc = Document();
    doc["levels"][c.level - 1].merge_patch(c.patch);
    LevelContent levels = LevelContent::Read(doc, kFile);
    ASSERT_EQ(levels.errors.size(), 1u) << c.what;
    const std::string& line = levels.errors[0];
    EXPECT_NE(line.find(kFile), std::string::npos) << line;
    EXPECT_NE(line.find("level " + std::to_string(c.level)), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
    const LevelRecord& r = levels.levels[c.level - 1];
    const LevelRecord builtIn = LevelContent::BuiltInLevel(c.level);
    const std::string field = c.field;
    if (field == "finishZ") {
        EXPECT_FLOAT_EQ(r.length(), builtIn.length());
    }
    if (field == "numerals") {
        EXPECT_EQ(r.numerals, builtIn.numerals);
    }
    if (field == "offset") {
        EXPECT_EQ(r.finishCameraOffset.z, builtIn.finishCameraOffset.z);
    }
    if (field == "opponent") {
        EXPECT_EQ(r.opponent, builtIn.opponent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LevelContentBadValue,
    ::testing::Values(
        BadLevel{"a length no drag strip has", 3, {{"finishZ", 300}}, "finishZ"},
        BadLevel{"a moved start with the finish where it was", 12, {{"startZ", 5}}, "finishZ"},
        BadLevel{"a finish as text", 4, {{"finishZ", "far"}}, "finishZ"},
        BadLevel{"an unknown countdown", 5, {{"numerals", "roman"}}, "numerals"},
        BadLevel{"a camera offset of two numbers", 6, {{"finishCamera", {{"offset", {1, 2}}}}}, "offset"},
        BadLevel{"no opponent", 7, {{"opponent", ""}}, "opponent"},
        BadLevel{"levels out of order", 8, {{"level", 9}}, "level"},
        BadLevel{"a level number listed twice", 9, {{"level", 8}}, "level"},
        BadLevel{"an opponent bikes.json does not have", 10, {{"opponent", "Nobody"}}, "opponent"},
        BadLevel{"an opponent named by a number", 11, {{"opponent", 11}}, "opponent"}),
    PrintedName());

// Found by the content fuzz target: the distance once came from the moved start and the built-in
// finish, so a start moved by 5 m made a 397 m race.
TEST(LevelContent, AStartMovedAlongTheStripKeepsTheRaceLength) {
    json doc = Document();
    doc["levels"][11] = {{"level", 12}, {"startZ", 5}, {"opponent", "Opponent12"}};
    LevelContent levels = LevelContent::Read(doc, kFile);
    EXPECT_TRUE(levels.errors.empty()) << levels.errors.front();
    const LevelRecord& r = levels.levels[11];
    EXPECT_FLOAT_EQ(r.startZ, 5);
    EXPECT_FLOAT_EQ(r.length(), LevelContent::BuiltInLevel(12).length());
}

// The game has as many levels as the list, from one up to what a level button can name; a level
// that leaves a field out has the shipped level's, and one past the shipped levels the last one's.
TEST(LevelContent, TheLevelCountIsTheListsLength) {
    struct Case {
        int listed;
        std::size_t levels;
        float lastLength;  // m
        const char* lastOpponent;
        const char* error;  // nullptr: none
    };
    const Case cases[] = {
        {10, 10, 402, "Opponent10", nullptr},
        {9, 9, 201, "Opponent9", nullptr},
        {1, 1, 201, "Opponent1", nullptr},
        {0, 30, 402, "Opponent30", "expected a list of at least one level; using the 30 built-in levels"},
        {LevelContent::kMaxLevels + 1, LevelContent::kMaxLevels, 402, "Opponent30",
         "at most 99 levels, got 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        json doc = {{"levels", json::array()}};
        for (int n = 1; n <= c.listed; ++n) doc["levels"].push_back({{"level", n}});
        LevelContent levels = LevelContent::Read(doc, kFile);
        ASSERT_EQ(levels.levels.size(), c.levels);
        EXPECT_EQ(levels.levels.back().number, static_cast<int>(c.levels));
        EXPECT_FLOAT_EQ(levels.levels.back().length(), c.lastLength);
        EXPECT_EQ(levels.levels.back().opponent, c.lastOpponent);
        if (!c.error) {
            EXPECT_TRUE(levels.errors.empty()) << levels.errors.front();
            continue;
        }
        ASSERT_EQ(levels.errors.size(), 1u);
        EXPECT_NE(levels.errors[0].find(std::string(kFile) + ": entry \"document\": field \"levels\""),
                  std::string::npos)
            << levels.errors[0];
        EXPECT_NE(levels.errors[0].find(c.error), std::string::npos) << levels.errors[0];
    }
}

// The built-in levels are the shipped file, read from the copy in the program.
TEST(LevelContent, AMissingOrBrokenFileGivesTheShippedLevels) {
    const json shipped = Summary(LevelContent::Load());
    EXPECT_EQ(Summary(LevelContent::BuiltIn()), shipped);
    EXPECT_TRUE(LevelContent::BuiltIn().errors.empty());
    EXPECT_EQ(shipped[9][2], 402) << "level 10 is the first quarter mile";

    LevelContent none = LevelContent::Load("no_such_levels.json");
    EXPECT_EQ(Summary(none), shipped);
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_NE(none.errors[0].find("no_such_levels.json: no such file"), std::string::npos) << none.errors[0];
    LevelContent notAnObject = LevelContent::Read(json::array(), kFile);
    EXPECT_EQ(Summary(notAnObject), shipped);
    EXPECT_EQ(notAnObject.errors.size(), 1u);
}

}  // namespace
}  // namespace redline::testing
