// Reading content/bikes.json: the shipped file, the defaults every entry starts from, and bad values,
// which give one error line naming the file, the entry and the field while the field keeps its
// default.

#include "race/content/bike_content.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "param_names.h"
#include "platform/engine/log.h"
#include "race_flow/content/level_content.h"

namespace redline::testing {
namespace {

using nlohmann::json;

constexpr const char* kFile = "test_bikes.json";

// A small valid document: defaults, 15 players, two opponents, all in the one look.
json Document() {
    json doc = {
        {"defaults",
         {{"mass", 240}, {"look", 1}, {"setting", {{"bikePower", 7}, {"gears", {-10, 9, 6, 4.5, 3, 2.5}}}}}},
        {"looks", json::array({{{"style", "Naked"}, {"body", {0.2, 0.4, 0.6}}, {"accent", {1, 1, 1}}}})}};
    for (int n = 1; n <= 15; ++n)
        doc["players"].push_back(
            {{"name", "Bike" + std::to_string(n)}, {"setting", {{"automaticGear", false}}}});
    doc["opponents"] =
        json::array({{{"name", "Opponent1"}, {"isAIBike", true}, {"setting", {{"automaticGear", true}}}},
                     {{"name", "Opponent2"}, {"isAIBike", true}, {"setting", {{"automaticGear", true}}}}});
    return doc;
}

TEST(BikeContent, TheShippedFileReadsCleanAndHasAnOpponentForEveryLevel) {
    Log::Clear();
    BikeContent bikes = BikeContent::Load();
    EXPECT_TRUE(bikes.errors.empty()) << bikes.errors.front();
    ASSERT_EQ(bikes.players.size(), 15u);
    for (const BikeRecord& p : bikes.players) {
        EXPECT_FALSE(p.isAIBike) << p.name;
        EXPECT_FALSE(p.setting.automaticGear)
            << p.name << " would leave the line in first gear while revving";
        EXPECT_FALSE(p.surfaces.empty()) << p.name;
    }
    // A bike with the flashing lamps needs the police paint that carries them.
    for (const auto* list : {&bikes.players, &bikes.opponents})
        for (const BikeRecord& b : *list)
            if (b.policeLights) {
                EXPECT_EQ(b.appearance.style, BikeStyle::Police) << b.name;
            }
    LevelContent levels = LevelContent::Load();
    EXPECT_TRUE(levels.errors.empty());
    for (const LevelRecord& level : levels.levels) {
        const BikeRecord* opponent = bikes.FindOpponent(level.opponent);
        ASSERT_NE(opponent, nullptr) << "level " << level.number << " names " << level.opponent;
        EXPECT_TRUE(opponent->isAIBike);
        EXPECT_TRUE(opponent->setting.automaticGear);
    }
}

TEST(BikeContent, EntriesStartFromTheDefaultsAndOverrideWhatTheyName) {
    json doc = Document();
    doc["players"][2]["setting"]["bikePower"] = 11;
    doc["players"][2]["mass"] = 200;
    BikeContent bikes = BikeContent::Read(doc, kFile);
    ASSERT_TRUE(bikes.errors.empty()) << bikes.errors.front();
    const BikeRecord& plain = bikes.players[0];
    const BikeRecord& tuned = bikes.players[2];
    EXPECT_FLOAT_EQ(plain.mass, 240);
    EXPECT_FLOAT_EQ(plain.setting.bikePower, 7);
    EXPECT_FLOAT_EQ(tuned.mass, 200);
    EXPECT_FLOAT_EQ(tuned.setting.bikePower, 11);
    // A nested object merges: the default gears stay under the entry's own torque.
    EXPECT_EQ(tuned.setting.gears, (std::vector<float>{-10, 9, 6, 4.5f, 3, 2.5f}));
    ASSERT_NE(bikes.FindOpponent("Opponent2"), nullptr);
    EXPECT_EQ(bikes.FindOpponent("Nobody"), nullptr);
}

struct BadValue {
    const char* what;
    const char* list;  // "players" or "opponents"
    int index;
    json patch;         // merged into the entry
    const char* entry;  // expected in the error line
    const char* field;  // expected in the error line
};

inline void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.what;
}

class BikeContentBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(BikeContentBadValue, NamesFileEntryAndFieldAndKeepsTheDefault) {
    const BadValue& c = GetParam();
    Log::Clear();
    json doc = Document();
    doc[c.list][c.index].merge_patch(c.patch);
    BikeContent bikes = BikeContent::Read(doc, kFile);
    ASSERT_FALSE(bikes.errors.empty()) << c.what;
    const std::string& line = bikes.errors.front();
    EXPECT_NE(line.find(kFile), std::string::npos) << line;
    EXPECT_NE(line.find(c.entry), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
    EXPECT_TRUE(Log::Contains(c.field)) << "the problem is logged too";

    const BikeRecord& bike =
        std::string(c.list) == "players" ? bikes.players[c.index] : bikes.opponents[c.index];
    const BikeRecord fallback = std::string(c.list) == "players" ? BikeContent::BuiltInPlayer(c.index + 1)
                                                                 : BikeContent::BuiltInOpponent("x");
    EXPECT_FLOAT_EQ(bike.mass, 240) << "the defaults' mass";
    EXPECT_FLOAT_EQ(bike.setting.bikePower, 7) << "the defaults' torque";
    EXPECT_EQ(bike.setting.gears, (std::vector<float>{-10, 9, 6, 4.5f, 3, 2.5f}));
    EXPECT_EQ(bike.setting.ShiftUPRPM_G, fallback.setting.ShiftUPRPM_G);
    EXPECT_EQ(bike.sounds.HighEngine, "EngineHigh");
    EXPECT_EQ(bike.particles.exhaust, "NitroBlue");
    EXPECT_EQ(bike.isAIBike, std::string(c.list) == "opponents");
    EXPECT_EQ(bike.setting.automaticGear, std::string(c.list) == "opponents");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BikeContentBadValue,
    ::testing::Values(
        BadValue{"negative mass", "players", 0, {{"mass", -5}}, "Bike1", "mass"},
        BadValue{"mass as text", "players", 1, {{"mass", "heavy"}}, "Bike2", "mass"},
        BadValue{"torque beyond any engine",
                 "players",
                 2,
                 {{"setting", {{"bikePower", 1e9}}}},
                 "Bike3",
                 "bikePower"},
        BadValue{
            "a forward reverse gear", "players", 3, {{"setting", {{"gears", {10, 9, 6}}}}}, "Bike4", "gears"},
        BadValue{"a single gear", "players", 3, {{"setting", {{"gears", {-10}}}}}, "Bike4", "gears"},
        BadValue{"shift point above the limiter",
                 "players",
                 4,
                 {{"setting", {{"ShiftUPRPM_G", {0, 6000}}}}},
                 "Bike5",
                 "ShiftUPRPM_G"},
        BadValue{"unknown engine sound",
                 "players",
                 5,
                 {{"sounds", {{"HighEngine", "Kazoo"}}}},
                 "Bike6",
                 "HighEngine"},
        BadValue{"unknown nitro flame",
                 "players",
                 6,
                 {{"particles", {{"exhaust", "Rainbow"}}}},
                 "Bike7",
                 "exhaust"},
        BadValue{"a player with automatic gears",
                 "players",
                 7,
                 {{"setting", {{"automaticGear", true}}}},
                 "Bike8",
                 "automaticGear"},
        BadValue{"a player marked as the opponent", "players", 8, {{"isAIBike", true}}, "Bike9", "isAIBike"},
        BadValue{"an opponent shifting by hand",
                 "opponents",
                 0,
                 {{"setting", {{"automaticGear", false}}}},
                 "Opponent1",
                 "automaticGear"},
        BadValue{"an opponent not marked", "opponents", 1, {{"isAIBike", false}}, "Opponent2", "isAIBike"},
        BadValue{"wheel of no size", "players", 9, {{"wheel", {{"Radius", 0}}}}, "Bike10", "Radius"}),
    PrintedName());

TEST(BikeContent, ABadSurfaceColourNamesItsPlaceInTheList) {
    json doc = Document();
    doc["players"][0]["surfaces"] = json::array({{{"tag", "street"}, {"brakeColor", {0.5, 0.5}}}});
    BikeContent bikes = BikeContent::Read(doc, kFile);
    ASSERT_EQ(bikes.errors.size(), 1u);
    EXPECT_NE(bikes.errors[0].find("Bike1.surfaces[0]"), std::string::npos) << bikes.errors[0];
    EXPECT_NE(bikes.errors[0].find("brakeColor"), std::string::npos);
    ASSERT_EQ(bikes.players[0].surfaces.size(), 1u);
    EXPECT_EQ(bikes.players[0].surfaces[0].tag, "street");
}

// The garage has as many bikes as the list, from one up to a limit; an empty list is a broken file.
TEST(BikeContent, TheGarageIsAsLongAsThePlayerList) {
    struct Case {
        int listed;
        std::size_t players;
        const char* error;  // nullptr: none
    };
    const Case cases[] = {
        {5, 5, nullptr},
        {1, 1, nullptr},
        {0, BikeContent::kBuiltInPlayerCount, "expected at least one bike; using the 15 built-in bikes"},
        {BikeContent::kMaxPlayerBikes + 1, BikeContent::kMaxPlayerBikes, "at most 99 bikes, got 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        json doc = Document();
        doc["players"] = json::array();
        for (int n = 1; n <= c.listed; ++n) doc["players"].push_back({{"name", "Bike" + std::to_string(n)}});
        BikeContent bikes = BikeContent::Read(doc, kFile);
        ASSERT_EQ(bikes.players.size(), c.players);
        EXPECT_EQ(bikes.players.back().name, "Bike" + std::to_string(c.players));
        EXPECT_FALSE(bikes.players.back().setting.automaticGear);
        if (!c.error) {
            EXPECT_TRUE(bikes.errors.empty()) << bikes.errors.front();
            continue;
        }
        ASSERT_EQ(bikes.errors.size(), 1u);
        EXPECT_NE(bikes.errors[0].find(std::string(kFile) + ": entry \"players\": field \"players\""),
                  std::string::npos)
            << bikes.errors[0];
        EXPECT_NE(bikes.errors[0].find(c.error), std::string::npos) << bikes.errors[0];
    }
}

// A bike's look is a position in "looks": one past the list is an error naming the bike, never a
// wrap round to another bike's paint.
TEST(BikeContent, LooksAreReadByPositionAndCheckedPerBike) {
    json doc = Document();
    doc["looks"].push_back(
        {{"style", "Police"}, {"body", {0.9, 0.9, 0.9}}, {"accent", {0, 0, 1}}, {"suit", {0.3, 0.05, 0.05}}});
    doc["players"][1]["look"] = 2;
    doc["players"][2]["look"] = 3;
    doc["opponents"][0]["look"] = 2;
    BikeContent bikes = BikeContent::Read(doc, kFile);
    ASSERT_EQ(bikes.looks.size(), 2u);

    const BikeLook& police = bikes.players[1].appearance;
    EXPECT_EQ(police.style, BikeStyle::Police);
    EXPECT_FLOAT_EQ(police.accent.b, 1);
    EXPECT_FLOAT_EQ(police.rider.suit.r, 0.3f);
    EXPECT_FLOAT_EQ(police.rider.accent.r, 0.9f) << "the rider's stripes take the body's colour";
    EXPECT_FLOAT_EQ(police.accent.a, 1) << "alpha may be left out";
    EXPECT_EQ(bikes.opponents[0].appearance.style, BikeStyle::Police);
    EXPECT_EQ(bikes.players[0].appearance.style, BikeStyle::Naked);
    EXPECT_FLOAT_EQ(bikes.players[0].appearance.rider.suit.r, RiderLook{}.suit.r) << "no suit: the plain one";

    ASSERT_EQ(bikes.errors.size(), 1u);
    EXPECT_NE(bikes.errors[0].find(std::string(kFile) +
                                   ": entry \"Bike3\": field \"look\": look 3 is past the 2 looks"),
              std::string::npos)
        << bikes.errors[0];
    EXPECT_EQ(bikes.players[2].look, 1);
    EXPECT_EQ(bikes.players[2].appearance.style, BikeStyle::Naked) << "the first look stands in";

    Log::Clear();
    EXPECT_EQ(bikes.Look(9).style, BikeStyle::Naked);
    EXPECT_TRUE(Log::Contains("no look 9")) << "a code-side look number past the list is told too";
}

TEST(BikeContent, BadLooksNameTheLookAndTheField) {
    struct Case {
        json look;
        const char* field;
    };
    const Case cases[] = {
        {{{"style", "Chopper"}}, "style"},
        {{{"body", {0.5, 0.5}}}, "body"},
        {{{"accent", {2, 0, 0}}}, "accent"},
        {{{"suit", "red"}}, "suit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        json doc = Document();
        doc["looks"].push_back(c.look);
        BikeContent bikes = BikeContent::Read(doc, kFile);
        ASSERT_EQ(bikes.errors.size(), 1u);
        EXPECT_NE(bikes.errors[0].find("entry \"look 2\": field \"" + std::string(c.field) + "\""),
                  std::string::npos)
            << bikes.errors[0];
        ASSERT_EQ(bikes.looks.size(), 2u);
        EXPECT_EQ(bikes.looks[1].style, BikeStyle::Sport) << "a bad field keeps the plain look's value";
    }

    json noLooks = Document();
    noLooks.erase("looks");
    BikeContent bikes = BikeContent::Read(noLooks, kFile);
    ASSERT_EQ(bikes.errors.size(), 1u);
    EXPECT_NE(bikes.errors[0].find("field \"looks\""), std::string::npos) << bikes.errors[0];
    EXPECT_EQ(bikes.looks.size(), BikeContent::BuiltInLooks().size());
}

TEST(BikeContent, AMissingOrBrokenFileGivesBuiltInBikes) {
    Log::Clear();
    BikeContent missing = BikeContent::Load("no_such_bikes.json");
    EXPECT_EQ(missing.players.size(), 15u);
    EXPECT_EQ(missing.players[13].appearance.style, BikeStyle::Police)
        << "built-in bikes keep built-in paint";
    EXPECT_TRUE(Log::Contains("no_such_bikes.json"));

    BikeContent notAnObject = BikeContent::Read(json::array({1, 2}), kFile);
    EXPECT_EQ(notAnObject.players.size(), 15u);
    EXPECT_FALSE(notAnObject.errors.empty());
    EXPECT_NE(notAnObject.errors.front().find(kFile), std::string::npos);
}

}  // namespace
}  // namespace redline::testing
